// Preferences: written only when a value changed, and a file nested too deep to write back is set
// aside like any damaged one.
#include "engine/core/prefs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "engine/core/background_writer.h"
#include "engine/core/files.h"
#include "support/engine_test.h"

using testing_support::EngineTest;

namespace {
// Counts real file writes to show when preferences reach the disk, and feeds the loader deeply
// nested text. The counter sits in the write fault hook, which sees each stage of a write but
// never fails one. Both CountWrites and Writes wait for the background writer first, so earlier
// writes stay out of the count and pending ones get into it.
class PrefsTest : public EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    // The hook captures this fixture, so it has to go before the fixture is destroyed.
    engine::files::SetWriteFaultForTesting(nullptr);
  }
  // Counts the files the writer opens from here on.
  void CountWrites() {
    engine::BackgroundWriter::WaitAll();
    engine::files::SetWriteFaultForTesting([this](std::string_view stage) {
      if (stage == "open") ++writes_;
      return false;
    });
  }
  int Writes() {
    engine::BackgroundWriter::WaitAll();
    return writes_;
  }
  // Atomic because the hook may run on another thread than the test. It is a running total that
  // CountWrites does not reset.
  std::atomic<int> writes_{0};
};
}  // namespace

TEST_F(PrefsTest, OnlyAChangedValueIsWrittenAndQuittingWritesNothingUnchanged) {
  engine::Prefs::SetInt("Sound", 1);
  Step();
  CountWrites();
  engine::Prefs::SetInt("Sound", 1);  // the value it already holds
  Step();
  EXPECT_EQ(Writes(), 0);
  engine().ApplicationPause(true);
  engine().ApplicationQuit();
  engine_.reset();
  EXPECT_EQ(Writes(), 0) << "pause, quit and the engine's end found nothing changed";

  StartEngine(LARKFIELD_DATA_DIR);
  CountWrites();
  engine::Prefs::SetFloat("Sensitivity", 3);
  engine::Prefs::SetInt("Sound", 0);
  engine().ApplicationQuit();
  engine_.reset();
  // Two changed values share one write, and the total was still 0 before them.
  EXPECT_EQ(Writes(), 1);
  StartEngine(LARKFIELD_DATA_DIR);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(engine::Prefs::GetInt("Sound", -1), 0);
}

TEST_F(PrefsTest, AFileNestedTooDeepIsSetAsideAndQuittingStillWorks) {
  // Ending the engine first keeps its final flush from replacing the file written below.
  engine_.reset();
  const std::string file = engine::Prefs::FilePath();
  {
    std::ofstream out(file);
    // The brackets balance, so depth alone is what gets this file refused.
    out << "{\"a\":" << std::string(100000, '[') << std::string(100000, ']') << "}";
  }
  engine::LogCapture log;
  StartEngine(LARKFIELD_DATA_DIR);
  EXPECT_EQ(log.Count("is damaged"), 1);
  EXPECT_FALSE(engine::Prefs::HasKey("a"));
  EXPECT_TRUE(engine::files::Exists(file + ".damaged"));
  engine::Prefs::SetInt("Sound", 1);
  engine().ApplicationPause(true);
  engine().ApplicationQuit();
  engine_.reset();
  StartEngine(LARKFIELD_DATA_DIR);
  EXPECT_EQ(engine::Prefs::GetInt("Sound"), 1);

  // Brackets inside strings are text, not nesting.
  engine_.reset();
  std::ofstream(file) << "{\"name\":\"" << std::string(1000, '[') << "\"}";
  StartEngine(LARKFIELD_DATA_DIR);
  EXPECT_EQ(engine::Prefs::GetString("name"), std::string(1000, '['));
}
