// EngineTest: a fresh engine per test, with a temporary data folder and a seeded random source.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/local_clock.h"
#include "engine/core/log.h"

namespace testing_support {

// A new empty folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& relative, const std::string& text) const;

 private:
  std::string path_;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { StartEngine(LARKFIELD_DATA_DIR); }
  void TearDown() override {
    engine_.reset();
    // A clock a test fixed must not reach the next one.
    engine::LocalClock::Release();
  }

  // Restarts the engine on another read-only data folder (e.g. a fixture folder).
  void StartEngine(const std::string& readOnlyDir);
  void Step(int frames = 1);
  // Runs frames of the headless step until `seconds` of real time have passed.
  void StepSeconds(double seconds);
  // The player presses the button: a finger down and up at the middle of where it is drawn, as the
  // script's "press" does, so it fails naming what stands in the way when a person could not press
  // it (hidden, off screen, covered). Returns once the UI has seen the lift.
  ::testing::AssertionResult FingerPress(engine::GameObject& button);
  ::testing::AssertionResult FingerPress(const engine::Behaviour& button) { return FingerPress(*button.gameObject()); }

  engine::Engine& engine() { return *engine_; }
  TempDir data_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
