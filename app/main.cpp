// larkfield: starts the game in a window, or with --headless runs it without one at a fixed step.
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/background_writer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/script_runner.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_platform_services.h"
#include "engine/render/window.h"
#include "engine/render/user_data_folder.h"
#include "engine/render/window_loop.h"
#include "engine/sdk/sdk_host.h"

namespace {

volatile std::sig_atomic_t gInterrupted = 0;

struct Options {
  bool headless = false;
  std::string dataDir;
  std::string assetsDir;
  std::string script;
  long frames = -1;
  bool seeded = false;
  uint64_t seed = 0;
};

void Usage() {
  std::cerr << "usage: larkfield [--headless] [--data-dir DIR] [--assets DIR] [--seed N] [--script FILE] [--frames N]\n";
}

// Reads the options; an error text naming the bad one, or empty.
std::string ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    std::string v;
    const bool hasValue = i + 1 < argc;
    if (a == "--headless") {
      o.headless = true;
      continue;
    }
    if (a != "--data-dir" && a != "--assets" && a != "--script" && a != "--seed" && a != "--frames")
      return "unknown option '" + a + "'";
    if (!hasValue) return a + ": needs a value";
    v = argv[++i];
    if (a == "--data-dir") o.dataDir = v;
    if (a == "--assets") o.assetsDir = v;
    if (a == "--script") o.script = v;
    if (a == "--seed") {
      const char* end = v.data() + v.size();
      auto [ptr, ec] = std::from_chars(v.data(), end, o.seed);
      if (ec != std::errc() || ptr != end) return a + ": expected a whole number from 0 to 18446744073709551615, got '" + v + "'";
      o.seeded = true;
    }
    if (a == "--frames" && !engine::ScriptRunner::ParseCount(v, o.frames))
      return a + ": expected a frame count from 0 to " + std::to_string(std::numeric_limits<long>::max()) + ", got '" + v + "'";
  }
  return "";
}

// The script's commands due before a frame; a value ends the run with that exit code.
std::optional<int> ScriptBeforeFrame(engine::ScriptRunner* script, engine::Engine& engine, bool endWhenDone) {
  if (!script) return std::nullopt;
  switch (script->Tick(engine)) {
    case engine::ScriptRunner::Status::Running:
      return std::nullopt;
    case engine::ScriptRunner::Status::Done:
      return endWhenDone ? std::optional<int>(engine.exitCode()) : std::nullopt;
    case engine::ScriptRunner::Status::Quit:
      engine.ApplicationQuit();
      return engine.exitCode();
    case engine::ScriptRunner::Status::Failed:
      engine::log::Error("{}", script->error());
      return 2;
  }
  return std::nullopt;
}

int RunHeadless(engine::Engine& engine, engine::ScriptRunner* script, long frames) {
  for (long frame = 0; frames < 0 || frame < frames; ++frame) {
    if (gInterrupted) break;
    if (auto end = ScriptBeforeFrame(script, engine, frames < 0)) return *end;
    engine.Frame(engine::Engine::kHeadlessStep);
    if (engine.quitRequested()) break;
  }
  engine.ApplicationQuit();
  return engine.exitCode();
}

// A run whose progress did not reach the disk must not look like a good one to whoever started it.
int WithSaveOutcome(int code) {
  engine::BackgroundWriter::WaitAll();
  if (code != 0 || !engine::BackgroundWriter::LastSaveFailed()) return code;
  engine::log::Error("The last save could not be written");
  return 3;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (auto error = ParseArgs(argc, argv, options); !error.empty()) {
    std::cerr << "larkfield: " << error << "\n";
    Usage();
    return 2;
  }
  std::signal(SIGINT, [](int) { gInterrupted = 1; });
  std::signal(SIGTERM, [](int) { gInterrupted = 1; });

  engine::RenderSystem::RegisterScriptCommands();
  engine::ScriptRunner script;
  if (!options.script.empty() && !script.ParseFile(options.script)) {
    engine::log::Error("{}", script.error());
    return 2;
  }

  // The window comes first so the scene loads with the real screen size, and goes last, after
  // the engine has freed its GL objects.
  std::unique_ptr<engine::Window> window;
  if (!options.headless) {
    window = engine::Window::Create({});
    if (!window) return 1;
  }

  engine::EngineOptions eo;
  // Without --data-dir, progress lives in the player's own data folder, where it survives reboots.
  eo.persistentDataPath = options.dataDir.empty() ? engine::UserDataFolder() : options.dataDir;
  eo.readOnlyDataPath = options.assetsDir;
  eo.seeded = options.seeded || options.headless;
  eo.seed = options.seed;
  // A player at a window gets the desktop services; headless runs stay scripted and reproducible.
  if (!options.headless) engine::sdk::SdkHost::SetDefaultMode(engine::sdk::SdkMode::Desktop);
  engine::Engine engine(eo);
  if (options.headless) engine::Engine::frameWriteWaitBound = std::nullopt;
  using Output = engine::AudioSystem::Output;
  engine.AddSubsystem(std::make_unique<engine::AudioSystem>(options.headless ? Output::None : Output::Device));
  if (window) {
    engine.AddSubsystem(std::make_unique<engine::RenderSystem>(*window));
    engine::PlatformServices::Set(std::make_unique<engine::SdlPlatformServices>());
  }
  if (!engine.LoadSceneNow(0)) return 1;

  engine::ScriptRunner* runner = options.script.empty() ? nullptr : &script;
  int code = 0;
  if (window) {
    // The script keeps the window open after its last line.
    auto beforeFrame = [&] { return ScriptBeforeFrame(runner, engine, false); };
    code = engine::RunWindowLoop(engine, *window, {options.frames, beforeFrame, &gInterrupted});
  } else {
    code = WithSaveOutcome(RunHeadless(engine, runner, options.frames));
  }
  engine::PlatformServices::Set(nullptr);
  return code;
}
