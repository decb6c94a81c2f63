// Interoperability with .NET's own BinaryFormatter (mono): it reads our files and we read its files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/files.h"
#include "engine/serialization/binary_formatter.h"
#include "engine/serialization/sample_records.h"
#include "support/engine_test.h"
#include "support/saved_records.h"

namespace {

using engine::serialization::BinaryFormatter;

// Has a tab, a line break and letters that take two bytes each in UTF-8: "Grüße" is five letters
// but seven bytes, so a length counted in letters would fail.
const std::string kLocalization = "key\tEnglish\nhello\tGrüße";

class NrbfInterop : public ::testing::Test {
 protected:
  // Skipping here keeps the test body from running, so Run never builds a command from an empty
  // program name.
  void SetUp() override {
    if (std::string(LARKFIELD_NRBF_INTEROP).empty()) GTEST_SKIP() << "mono is not installed (scripts/bootstrap installs mono-devel)";
  }
  // The folder is quoted so that spaces in its path survive the shell. The result is the raw
  // status of std::system, compared with 0 for success.
  int Run(const std::string& mode) {
    const std::string command = std::string(LARKFIELD_NRBF_INTEROP) + " " + mode + " '" + dir_.path() + "'";
    return std::system(command.c_str());
  }
  // A file that is absent reads as empty bytes, which then fail the caller's check.
  std::string Bytes(const std::string& name) { return engine::files::ReadAll(dir_.File(name)).value_or(""); }
  testing_support::TempDir dir_;
};

TEST_F(NrbfInterop, MonoReadsOurFiles) {
  dir_.Write("Everything.meta", BinaryFormatter::Serialize(sample::Filled()));
  dir_.Write("Defaults.meta", BinaryFormatter::Serialize(sample::Everything{}));
  dir_.Write("Localization.meta", BinaryFormatter::SerializeString(kLocalization));
  dir_.Write("PurchasedItems.meta", BinaryFormatter::Serialize(sample::Items(3)));
  EXPECT_EQ(Run("read"), 0);
}

TEST_F(NrbfInterop, WeReadMonoFiles) {
  // Asserted, because everything below reads the files this run leaves behind.
  ASSERT_EQ(Run("write"), 0);
  std::string error;
  const auto everything = BinaryFormatter::Deserialize<sample::Everything>(Bytes("Everything.meta"), &error);
  ASSERT_TRUE(everything) << error;
  EXPECT_EQ(*everything, sample::Filled());
  // Its defaults hold a null string and empty lists sharing one empty array.
  EXPECT_EQ(BinaryFormatter::Deserialize<sample::Everything>(Bytes("Defaults.meta")), sample::Everything{});
  EXPECT_EQ(BinaryFormatter::DeserializeString(Bytes("Localization.meta")), kLocalization);
  const auto items = BinaryFormatter::Deserialize<game::PurchasedItemsData>(Bytes("PurchasedItems.meta"));
  ASSERT_TRUE(items);
  // The items are held by shared pointers, whose == compares addresses, so both sides are
  // flattened to compare contents.
  EXPECT_EQ(testing_support::Flattened(*items), testing_support::Flattened(sample::Items(3)));
}

// The same check without mono: a file mono wrote once, kept with the fuzz corpus.
TEST(NrbfInteropFixture, ReadsAFileMonoWrote) {
  const auto bytes = engine::files::ReadAll(std::string(LARKFIELD_SOURCE_DIR) +
                                            "/tests/fixtures/nrbf-corpus/good-mono-everything.meta");
  ASSERT_TRUE(bytes);
  // An empty optional never equals a value, so a failed read fails here too.
  EXPECT_EQ(BinaryFormatter::Deserialize<sample::Everything>(*bytes), sample::Filled());
}

}  // namespace
