// EngineTest and TempDir.
#include "support/engine_test.h"

#include "engine/core/local_clock.h"
#include "engine/core/screen.h"
#include "engine/ui/ui_press.h"

#include <cstdlib>
#include <fstream>

namespace testing_support {

// `mkdtemp` replaces the six X's in the buffer it is given, so the pattern must be a writable
// string and holds the real folder name afterwards.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "larkfield-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error code overload reports a failed removal here instead of throwing, since an exception
  // leaving a destructor ends the program.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
  const auto full = std::filesystem::path(path_) / relative;
  // An output stream does not create missing folders, so the parents are made first.
  std::filesystem::create_directories(full.parent_path());
  std::ofstream(full, std::ios::binary) << text;
}

void EngineTest::StartEngine(const std::string& readOnlyDir) {
  // The old engine is destroyed before its successor is built; assigning alone would have both
  // alive during construction.
  engine_.reset();
  engine::EngineOptions options;
  options.persistentDataPath = data_.path();
  options.readOnlyDataPath = readOnlyDir;
  options.seeded = true;
  options.seed = 1234;
  engine_ = std::make_unique<engine::Engine>(options);
  // A window test before this one leaves its drawable size behind; every test starts headless.
  engine::Screen::SetSize(1280, 720);
}

void EngineTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Frame(engine::Engine::kHeadlessStep);
}

void EngineTest::StepSeconds(double seconds) {
  // The small slack absorbs rounding in the summed frame times, which could otherwise cost one
  // frame too many.
  const double until = engine_->time().realtimeSinceStartup() + seconds - 1e-9;
  while (engine_->time().realtimeSinceStartup() < until) engine_->Frame(engine::Engine::kHeadlessStep);
}

::testing::AssertionResult EngineTest::FingerPress(engine::GameObject& button) {
  // The action is stepped before each frame, so a press refused at once runs no frame.
  std::unique_ptr<engine::ScriptAction> press = engine::script_actions::Press(button);
  for (;;) {
    switch (press->Step(*engine_)) {
      case engine::ScriptAction::Result::Running:
        Step();
        break;
      case engine::ScriptAction::Result::Failed:
        return ::testing::AssertionFailure() << "a person cannot press it: " << press->error();
      case engine::ScriptAction::Result::Done:
        return ::testing::AssertionSuccess();
    }
  }
}

}  // namespace testing_support
