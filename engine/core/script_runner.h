// ScriptRunner: drives the game from a text script, one command at a time between frames.
//
//   wait SECONDS   frames N   press NAME   tap NAME   pause-app   resume-app   quit   # comment
//   key NAME [SECONDS]   look-at NAME   touch NAME   walk-to NAME [SECONDS]
//   wait-for NAME   setup-tap NAME   (tests' set-up only: a tap from wherever the player stands, no person's input)
//
// Other layers add commands (the window adds "screenshot FILE"; the game handles "tap" and
// tells the player commands where its player is).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/script_runner_player.h"

namespace engine {

class Engine;
class GameObject;

class ScriptRunner {
 public:
  // Returns an error text, or empty on success.
  using Command = std::function<std::string(Engine&, const std::vector<std::string>& args)>;
  using TapHandler = std::function<std::string(GameObject& target)>;

  static void RegisterCommand(const std::string& name, Command command);
  static void UnregisterCommand(const std::string& name);
  static void SetTapHandler(TapHandler handler);
  // The scene's player for walk-to and look-at; nullptr when the scene has none.
  static void SetPlayer(ScriptPlayer::Provider provider);

  // Checks every line before anything runs; false with "FILE:LINE: ..." in error().
  bool Parse(const std::string& text, const std::string& label = "script");
  bool ParseFile(const std::string& path);
  // A whole, non-negative decimal count that fits a long.
  static bool ParseCount(const std::string& text, long& out);

  enum class Status { Running, Done, Quit, Failed };
  // Call before each frame: runs commands until one needs frames to pass.
  Status Tick(Engine& engine);
  const std::string& error() const { return error_; }

 private:
  struct Line {
    int number;
    std::string command;
    std::vector<std::string> args;
    double number0 = 0;  // the first numeric argument, checked when parsed
  };
  std::string Fail(const Line& line, const std::string& what);
  // Checks a built-in command's arguments; an error text, or empty.
  static std::string CheckBuiltin(Line& line);
  // Runs one command that finishes at once; an error text, or empty.
  std::string RunInstant(Engine& engine, const Line& line);

  std::string label_;
  std::vector<Line> lines_;
  size_t next_ = 0;
  // The command in progress: a time or frame count to reach, or an action stepped each frame.
  bool waiting_ = false;
  double waitUntil_ = 0;
  long framesLeft_ = 0;
  std::unique_ptr<ScriptAction> action_;
  const Line* actionLine_ = nullptr;
  std::string error_;
};

}  // namespace engine
