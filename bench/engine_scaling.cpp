// How the engine's per-frame and per-change costs grow with the work: the game scene's headless
// frame with N extra objects and N world-space name tags, spawning N bodies (with and apart from
// the frame after), destroying N object trees, and the draw lists of N name tags.
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <filesystem>
#include <string>

#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/main_menu.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_walker.h"
#include "support/bank_room.h"

namespace {

using engine::Vec3;

std::string DataDir(const char* name) {
  const auto dir = std::filesystem::temp_directory_path() / (std::string("larkfield-bench-") + name);
  std::filesystem::create_directories(dir);
  return dir.string();
}

template <class F>
void StepUntil(engine::Engine& eng, F done) {
  for (int frames = 0; !done() && frames < 60 * 60; ++frames) eng.Frame(engine::Engine::kHeadlessStep);
}

// Boots the menu, presses Play and steps until play has started.
void StartGame(engine::Engine& eng) {
  eng.LoadSceneNow(0);
  StepUntil(eng, [] { return game::MainMenu::instance && game::GameManager::instance->isDataLoaded; });
  game::MainMenu::instance->OnPressPlay();
  StepUntil(eng, [] { return game::GameController::instance && game::GameController::instance->gameStarted; });
}

// A piece of furniture: a mesh and a static box.
void AddProp(engine::Engine& eng, int i) {
  engine::GameObject* o = eng.CreateObject("Prop" + std::to_string(i));
  o->transform().SetPosition({static_cast<float>(i % 40) - 20.0f, 0.5f, static_cast<float>(i / 40 % 30) - 15.0f});
  o->AddComponent<engine::MeshRenderer>();
  o->AddComponent<engine::BoxCollider>()->size = {0.5f, 1, 0.5f};
}

// A visitor's floating name: a world-space canvas with a backdrop and a label.
void AddNameTag(engine::Engine& eng, int i) {
  auto* canvas = engine::RectTransform::Create("NameTag" + std::to_string(i));
  canvas->transform()->SetPosition({static_cast<float>(i % 20) - 10.0f, 2.2f, static_cast<float>(i / 20) - 5.0f});
  canvas->transform()->localScale = {0.01f, 0.01f, 0.01f};
  canvas->sizeDelta = {200, 50};
  canvas->gameObject()->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
  auto* back = engine::RectTransform::Create("Back", canvas->transform());
  back->anchorMin = {0, 0};
  back->anchorMax = {1, 1};
  back->sizeDelta = {0, 0};
  back->gameObject()->AddComponent<engine::Image>();
  auto* label = engine::RectTransform::Create("Label", back->transform());
  label->gameObject()->AddComponent<engine::Text>()->text = "Visitor " + std::to_string(i);
  (void)eng;
}

// Arguments: extra objects, extra name tags. Counter: game seconds played per wall second.
void BM_GameSceneFrame(benchmark::State& state) {
  engine::log::SetConsoleLevel(spdlog::level::warn);
  engine::Engine eng({DataDir("scaling-game"), "", true, 1});
  StartGame(eng);
  for (int i = 0; i < state.range(0); ++i) AddProp(eng, i);
  for (int i = 0; i < state.range(1); ++i) AddNameTag(eng, i);
  for (int i = 0; i < 10; ++i) eng.Frame(engine::Engine::kHeadlessStep);
  // Under `valgrind --tool=callgrind --collect-atstart=no` only the measured frames are counted.
  const uint64_t syncedBefore = engine::PhysicsWorld::Instance() ? engine::PhysicsWorld::Instance()->syncedCount() : 0;
  const engine::UiSystem* ui = eng.GetSubsystem<engine::UiSystem>();
  const uint64_t layoutsBefore = ui ? ui->layoutPasses() : 0;
  CALLGRIND_TOGGLE_COLLECT;
  for (auto _ : state) eng.Frame(engine::Engine::kHeadlessStep);
  CALLGRIND_TOGGLE_COLLECT;
  state.counters["objects"] = static_cast<double>(eng.objects().size());
  if (const auto* world = engine::PhysicsWorld::Instance()) {
    state.counters["colliders"] = static_cast<double>(world->colliderCount());
    state.counters["bodies"] = static_cast<double>(world->bodyCount());
    // Colliders and bodies synced a frame: with nothing moving, none.
    state.counters["synced_per_frame"] = benchmark::Counter(static_cast<double>(world->syncedCount() - syncedBefore),
                                                            benchmark::Counter::kAvgIterations);
  }
  // Layout passes a frame: with no element changed, none.
  if (ui)
    state.counters["layouts_per_frame"] =
        benchmark::Counter(static_cast<double>(ui->layoutPasses() - layoutsBefore), benchmark::Counter::kAvgIterations);
  state.counters["game_s_per_wall_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * engine::Engine::kHeadlessStep, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GameSceneFrame)
    ->Args({0, 0})
    ->Args({1000, 0})
    ->Args({4000, 0})
    ->Args({0, 40})
    ->Args({0, 160})
    ->Unit(benchmark::kMicrosecond);

// One iteration: N thrown items (a box and a body each) spawned into the hall, then one frame.
void BM_SpawnBodies(benchmark::State& state) {
  auto e = bench_support::StartEngine("scaling-bodies");
  bench_support::BuildBankRoom(*e);
  e->Frame();
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::vector<engine::GameObject*> spawned;
    for (int i = 0; i < count; ++i) {
      engine::GameObject* item = bench_support::StaticBox(
          *e, {-10 + static_cast<float>(i % 40) * 0.5f, 2 + static_cast<float>(i / 40) * 0.6f, 0}, {0.4f, 0.4f, 0.4f});
      item->AddComponent<engine::Rigidbody>();
      spawned.push_back(item);
    }
    e->Frame();
    state.PauseTiming();
    for (auto* o : spawned) e->Destroy(o);
    e->Frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SpawnBodies)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);

// The same N thrown items, the spawning and the first frame after it timed apart: one
// iteration's figure is the part named by the second argument (0: spawning, 1: the frame).
void BM_SpawnBodiesApart(benchmark::State& state) {
  auto e = bench_support::StartEngine("scaling-bodies");
  bench_support::BuildBankRoom(*e);
  e->Frame();
  const int count = static_cast<int>(state.range(0));
  const bool timeFrame = state.range(1) == 1;
  for (auto _ : state) {
    if (timeFrame) state.PauseTiming();
    std::vector<engine::GameObject*> spawned;
    for (int i = 0; i < count; ++i) {
      engine::GameObject* item = bench_support::StaticBox(
          *e, {-10 + static_cast<float>(i % 40) * 0.5f, 2 + static_cast<float>(i / 40) * 0.6f, 0}, {0.4f, 0.4f, 0.4f});
      item->AddComponent<engine::Rigidbody>();
      spawned.push_back(item);
    }
    if (timeFrame)
      state.ResumeTiming();
    else
      state.PauseTiming();
    e->Frame();
    if (timeFrame) state.PauseTiming();
    for (auto* o : spawned) e->Destroy(o);
    e->Frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SpawnBodiesApart)
    ->ArgsProduct({{200, 400, 800, 1600}, {0, 1}})
    ->ArgNames({"bodies", "frame"})
    ->Unit(benchmark::kMillisecond);

// One iteration: N roots with two children each destroyed at once, processed at the frame's end.
void BM_DestroyTrees(benchmark::State& state) {
  auto e = bench_support::StartEngine("scaling-destroy");
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<engine::GameObject*> roots;
    for (int i = 0; i < count; ++i) {
      engine::GameObject* root = e->CreateObject("Root");
      e->CreateObject("A", &root->transform());
      e->CreateObject("B", &root->transform());
      roots.push_back(root);
    }
    state.ResumeTiming();
    for (auto* r : roots) e->Destroy(r);
    e->Frame();
  }
}
BENCHMARK(BM_DestroyTrees)->Arg(250)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// One iteration: the draw lists a presenter asks for, one per world-space name tag.
void BM_NameTagDrawLists(benchmark::State& state) {
  auto e = bench_support::StartEngine("scaling-tags");
  for (int i = 0; i < state.range(0); ++i) AddNameTag(*e, i);
  e->Frame();
  engine::UiSystem& ui = engine::UiSystem::Of(*e);
  size_t items = 0;
  for (auto _ : state) {
    for (engine::Canvas* c : engine::RootCanvases(false)) items += ui.DrawList(*c).size();
    benchmark::DoNotOptimize(items);
  }
}
BENCHMARK(BM_NameTagDrawLists)->Arg(40)->Arg(160)->Arg(320)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
