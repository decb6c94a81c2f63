// Cost of the game scene's start-up (menu boot to the game status event) and of one immediate
// save of every record.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/main_menu.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_cache.h"

namespace {

const std::string& DataDir() {
  static const std::string dir = (std::filesystem::temp_directory_path() / "larkfield-bench-game").string();
  return dir;
}

template <class F>
int StepUntil(engine::Engine& eng, F done) {
  int frames = 0;
  for (; !done() && frames < 60 * 60; ++frames) eng.Frame(engine::Engine::kHeadlessStep);
  return frames;
}

// Boots the menu, presses Play and steps until play has started; the frames each half took.
struct StartUpFrames {
  int menu = 0, play = 0;
};
StartUpFrames StartGame(engine::Engine& eng) {
  eng.LoadSceneNow(0);
  StartUpFrames frames;
  frames.menu = StepUntil(eng, [] { return game::MainMenu::instance && game::GameManager::instance->isDataLoaded; });
  game::MainMenu::instance->OnPressPlay();
  frames.play =
      StepUntil(eng, [] { return game::GameController::instance && game::GameController::instance->gameStarted; });
  return frames;
}

// The frames at 60 a second are the game time the start-up's waits take in the window
// (menu_s: boot to a menu ready for Play; play_s: Play to playable); the time is the work.
void BM_GameStartUp(benchmark::State& state) {
  engine::log::SetConsoleLevel(spdlog::level::warn);
  StartUpFrames frames;
  for (auto _ : state) {
    engine::Engine eng({DataDir(), "", true, 1});
    frames = StartGame(eng);
  }
  state.counters["frames"] = frames.menu + frames.play;
  state.counters["menu_s"] = frames.menu * engine::Engine::kHeadlessStep;
  state.counters["play_s"] = frames.play * engine::Engine::kHeadlessStep;
}
BENCHMARK(BM_GameStartUp)->Unit(benchmark::kMillisecond);

void BM_SaveEveryRecordAtOnce(benchmark::State& state) {
  engine::log::SetConsoleLevel(spdlog::level::warn);
  engine::Engine eng({DataDir(), "", true, 1});
  StartGame(eng);
  for (auto _ : state) game::GameController::instance->SaveData(true);
  state.counters["actions"] = static_cast<double>(game::GameController::instance->savingActions.Count());
}
BENCHMARK(BM_SaveEveryRecordAtOnce)->Unit(benchmark::kMicrosecond);

// The started game's navigation mesh on the main thread: built there (argument 0), or taken up
// after the start-up built it ahead on a worker (argument 1).
void BM_GameSceneNavMesh(benchmark::State& state) {
  engine::log::SetConsoleLevel(spdlog::level::warn);
  engine::Engine eng({DataDir(), "", true, 1});
  StartGame(eng);
  engine::NavMesh::Build();
  for (auto _ : state) {
    if (state.range(0) == 0) engine::NavMeshCache::Get().Clear();
    benchmark::DoNotOptimize(engine::NavMesh::Build());
  }
}
BENCHMARK(BM_GameSceneNavMesh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
