// The main thread's cost of saving in the running game scene: a plain frame, the frame that runs a
// timed save's first batch of five actions, and an application pause that writes every record.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/main_menu.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"

namespace {

using game::GameController;

const std::string& DataDir() {
  static const std::string dir = (std::filesystem::temp_directory_path() / "larkfield-bench-saving").string();
  return dir;
}

template <class F>
void StepUntil(engine::Engine& eng, F done) {
  for (int frames = 0; !done() && frames < 60 * 60; ++frames) eng.Frame(engine::Engine::kHeadlessStep);
}

// A seeded engine in the game scene with play started.
std::unique_ptr<engine::Engine> StartGame() {
  engine::log::SetConsoleLevel(spdlog::level::warn);
  auto eng = std::make_unique<engine::Engine>(engine::EngineOptions{DataDir(), "", true, 1});
  eng->LoadSceneNow(0);
  StepUntil(*eng, [] { return game::MainMenu::instance && game::GameManager::instance->isDataLoaded; });
  game::MainMenu::instance->OnPressPlay();
  StepUntil(*eng, [] { return GameController::instance && GameController::instance->gameStarted; });
  return eng;
}

void BM_PlainFrame(benchmark::State& state) {
  auto eng = StartGame();
  for (auto _ : state) eng->Frame();
}
BENCHMARK(BM_PlainFrame)->Unit(benchmark::kMicrosecond);

// Starting a timed save runs its first five actions at once; that frame is what is timed, and the
// rest of the save (two more batches and the badge's waits) is stepped outside the timing.
void BM_FrameWithTimedSaveBatch(benchmark::State& state) {
  auto eng = StartGame();
  GameController& controller = *GameController::instance;
  for (auto _ : state) {
    controller.SaveData(false);
    eng->Frame();
    state.PauseTiming();
    StepUntil(*eng, [&] { return !controller.IsSavingInProgress(); });
    state.ResumeTiming();
  }
  state.counters["actions"] = static_cast<double>(controller.savingActions.Count());
}
BENCHMARK(BM_FrameWithTimedSaveBatch)->Unit(benchmark::kMicrosecond)->Iterations(200);

// Sent to the background: every record at once, and the wait until they are on disk.
void BM_PauseSave(benchmark::State& state) {
  auto eng = StartGame();
  for (auto _ : state) {
    eng->ApplicationPause(true);
    state.PauseTiming();
    eng->ApplicationPause(false);
    eng->Frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PauseSave)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
