// The fuzz target's seed corpus, run through the same entry point on every build.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/files.h"
#include "engine/serialization/untrusted_input.h"

namespace {

TEST(NrbfCorpus, EveryFileReadsSafely) {
  const std::filesystem::path corpus = std::filesystem::path(LARKFIELD_SOURCE_DIR) / "tests/fixtures/nrbf-corpus";
  int files = 0, readable = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    SCOPED_TRACE(entry.path().filename().string());
    const auto bytes = engine::files::ReadAll(entry.path().string());
    ASSERT_TRUE(bytes);
    ++files;
    // Files named "good-*" must read; the rest only must not crash or hang.
    const bool read = sample::ReadUntrusted(*bytes);
    readable += read;
    if (entry.path().filename().string().starts_with("good-")) {
      EXPECT_TRUE(read);
    }
  }
  EXPECT_GT(files, 0);
  EXPECT_GT(readable, 0);
}

}  // namespace
