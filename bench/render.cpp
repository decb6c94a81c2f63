// Frame cost of drawing offscreen: a scene of N repeated props under an open panel of buttons,
// and the game scene as a player sees it at 1280x720, in the street and inside the busy bank.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <time.h>
#include <filesystem>

#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/main_menu.h"
#include "engine/character/kinematic_character_motor.h"
#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/engine.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/quality_settings.h"
#include "engine/render/gl.h"
#include "engine/render/render_system.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/ui_presenter.h"
#include "engine/render/window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "premises/camerafollow.h"
#include "support/open_bank.h"

namespace {

using engine::Vec2;

// Where the bank is watched from: by the staff gate at the end of the counters, facing the rows of
// seats, the ticket machines and the door across the hall.
constexpr engine::Vec3 kBankViewpoint{12, 0, 2};
constexpr float kBankViewYaw = -110;

void BuildScene(engine::Engine& engine, int props) {
  auto* camera = engine.CreateObject("Camera");
  camera->tag = "MainCamera";
  camera->transform().localPosition = {0, 8, -30};
  camera->transform().SetEulerAngles({15, 0, 0});
  camera->AddComponent<engine::Camera>();
  engine.CreateObject("Sun")->AddComponent<engine::Light>()->transform()->SetEulerAngles({50, 30, 0});
  constexpr engine::MeshShape kShapes[] = {engine::MeshShape::Box, engine::MeshShape::Sphere, engine::MeshShape::Cylinder,
                                           engine::MeshShape::Capsule};
  for (int i = 0; i < props; ++i) {
    auto* o = engine.CreateObject("Prop");
    o->transform().localPosition = {static_cast<float>(i % 25 - 12) * 2.0f, 0.5f, static_cast<float>(i / 25) * 2.0f};
    auto* mesh = o->AddComponent<engine::MeshRenderer>();
    mesh->shape = kShapes[i % 4];
    mesh->material.color = {static_cast<float>(i % 7) / 7, static_cast<float>(i % 5) / 5, 0.6f, 1};
  }
}

engine::RectTransform* Element(const char* name, engine::Transform* parent, Vec2 position, Vec2 size) {
  auto* rt = engine::RectTransform::Create(name, parent);
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return rt;
}

void BuildPanel() {
  auto* canvas = engine::RectTransform::Create("Canvas");
  canvas->gameObject()->AddComponent<engine::Canvas>()->referenceResolution = {1280, 720};
  auto* panel = Element("Panel", canvas->transform(), {240, 60}, {800, 600});
  panel->gameObject()->AddComponent<engine::Image>()->color = {0.1f, 0.12f, 0.16f, 0.92f};
  for (int i = 0; i < 20; ++i) {
    auto* button = Element("Button", panel->transform(), {40.0f + static_cast<float>(i % 2) * 370, 40.0f + static_cast<float>(i / 2) * 52}, {340, 44});
    button->gameObject()->AddComponent<engine::Image>()->color = {0.25f, 0.5f, 0.9f, 1};
    auto* label = Element("Label", button->transform(), {0, 0}, {340, 44})->gameObject()->AddComponent<engine::Text>();
    label->text = "<b>Option</b> with a longer label";
    label->fontSize = 22;
    label->alignment = engine::TextAnchor::MiddleCenter;
  }
}

// Arguments: the quality level (1 low, 2 medium, 3 high) and the number of props.
void BM_RenderFrame(benchmark::State& state) {
  engine::QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto window = engine::Window::Create({.title = "bench", .width = 1280, .height = 720, .resizable = false, .hidden = true, .vsync = false});
  if (!window) {
    state.SkipWithError("no OpenGL ES 3.0 context (SDL offscreen driver)");
    return;
  }
  {
    engine::Engine engine;
    engine.AddSubsystem(std::make_unique<engine::RenderSystem>(*window));
    BuildScene(engine, static_cast<int>(state.range(1)));
    BuildPanel();
    engine.Frame(engine::Engine::kHeadlessStep);
    for (auto _ : state) {
      engine.Frame(engine::Engine::kHeadlessStep);
      glFinish();  // count the drawing itself, not only its submission
    }
  }
  window.reset();
}
BENCHMARK(BM_RenderFrame)
    ->ArgsProduct({{engine::QualitySettings::kLow, engine::QualitySettings::kHigh}, {500, 2000}})
    ->Unit(benchmark::kMillisecond);

// A hidden 1280x720 window on the SDL offscreen driver, or null with the benchmark skipped.
std::unique_ptr<engine::Window> OpenBenchWindow(benchmark::State& state) {
  engine::log::SetConsoleLevel(spdlog::level::warn);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto window = engine::Window::Create({.title = "bench", .width = 1280, .height = 720, .resizable = false, .hidden = true, .vsync = false});
  if (!window) state.SkipWithError("no OpenGL ES 3.0 context (SDL offscreen driver)");
  return window;
}

// The measured frames of a game scene drawn into the window. Argument 0 finishes each frame's
// drawing before the next starts (CPU and rasterizer one after the other); argument 1 runs as the
// window loop does, the next frame's CPU work overlapping the rasterizer while the swap's fences
// keep at most two frames queued. Counters: frames per second, the CPU time of the calling thread
// a frame (our work plus the driver's vertex work), the scene's draws, meshes, culled meshes and
// triangles, and the UI canvases drawn afresh and replayed in the last frame. Where
// LARKFIELD_SHOT_DIR names a folder, the first frame is written there as `shot` to look at.
void MeasureWindowFrames(benchmark::State& state, engine::Engine& engine, engine::RenderSystem& renderer, const char* shot) {
  const bool overlapped = state.range(0) != 0;
  for (int i = 0; i < 10; ++i) engine.Frame(engine::Engine::kHeadlessStep);
  if (const char* dir = std::getenv("LARKFIELD_SHOT_DIR")) renderer.WriteScreenshot(std::string(dir) + "/" + shot);
  glFinish();
  timespec threadStart{}, threadEnd{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &threadStart);
  for (auto _ : state) {
    engine.Frame(engine::Engine::kHeadlessStep);
    if (!overlapped) glFinish();
  }
  glFinish();
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &threadEnd);
  const double threadMs = static_cast<double>(threadEnd.tv_sec - threadStart.tv_sec) * 1e3 +
                          static_cast<double>(threadEnd.tv_nsec - threadStart.tv_nsec) / 1e6;
  const auto& scene = renderer.sceneDrawStats();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cpu_ms"] = threadMs / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["objects"] = static_cast<double>(engine.objects().size());
  state.counters["ui_built"] = renderer.uiDrawStats().canvasesBuilt;
  state.counters["ui_reused"] = renderer.uiDrawStats().canvasesReused;
  state.counters["draws"] = scene.drawCalls;
  state.counters["meshes"] = scene.instances;
  state.counters["culled"] = scene.culled;
  state.counters["triangles"] = static_cast<double>(scene.triangles);
}

// The process's peak memory, read once the window is closed.
void ReportPeakMemory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The game scene from the menu's Play to a standing player in the street, drawn at 1280x720 each
// frame: the window's whole frame (game, scene, UI) on the software renderer.
void BM_GameSceneWindowFrame(benchmark::State& state) {
  auto window = OpenBenchWindow(state);
  if (!window) return;
  {
    const auto dir = std::filesystem::temp_directory_path() / "larkfield-bench-window-game";
    engine::Engine engine({dir.string(), "", true, 1});
    auto* renderer = static_cast<engine::RenderSystem*>(engine.AddSubsystem(std::make_unique<engine::RenderSystem>(*window)));
    bench_support::StartTheGame(engine);
    MeasureWindowFrames(state, engine, *renderer, "game_scene_window.png");
  }
  window.reset();
  ReportPeakMemory(state);
}
BENCHMARK(BM_GameSceneWindowFrame)->ArgName("overlapped")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The open, furnished bank with 40 visitors walking, queueing and seated, seen at 1280x720 with
// the HUD by a player standing in the hall by the staff gate and looking across it.
void BM_OpenBankWindowFrame(benchmark::State& state) {
  auto window = OpenBenchWindow(state);
  if (!window) return;
  {
    const auto dir = std::filesystem::temp_directory_path() / "larkfield-bench-window-bank";
    std::filesystem::remove_all(dir);
    engine::Engine engine({dir.string(), "", true, 7});
    bench_support::OpenTheBank(engine);
    bench_support::FillTheBank(engine, 40);
    // Software drawing is slow: the bank fills undrawn, then the window joins.
    auto* renderer = static_cast<engine::RenderSystem*>(engine.AddSubsystem(std::make_unique<engine::RenderSystem>(*window)));
    // The player's body stands there and the eyes turn as a swipe turns them.
    auto* motor = engine.Find("PlayerBody")->GetComponent<engine::KinematicCharacterMotor>();
    motor->SetPosition(kBankViewpoint);
    motor->SetRotation(engine::EulerDegrees({0, kBankViewYaw, 0}));
    engine.Find("Main Camera")->GetComponent<game::Camerafollow>()->UpdateWithInput(static_cast<float>(engine::Engine::kHeadlessStep), 0, {kBankViewYaw, 0, 0});
    MeasureWindowFrames(state, engine, *renderer, "open_bank_window.png");
    state.counters["visitors"] = static_cast<double>(game::BankCustomerManager::instance->activeCustomers.size());
  }
  window.reset();
  ReportPeakMemory(state);
}
BENCHMARK(BM_OpenBankWindowFrame)->ArgName("overlapped")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
