// ScriptRunner: drives the game from a text script, one command at a time between frames.
//
//   wait SECONDS   frames N   press NAME   tap NAME   pause-app   resume-app   quit   # comment
//
// Other layers add commands (the window adds "screenshot FILE"; the game handles "tap").
#pragma once
#include <functional>
#include <string>
#include <vector>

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

  // Checks every line before anything runs; false with "FILE:LINE: ..." in error().
  bool Parse(const std::string& text, const std::string& label = "script");
  bool ParseFile(const std::string& path);

  enum class Status { Running, Done, Quit, Failed };
  // Call before each frame: runs commands until one needs frames to pass.
  Status Tick(Engine& engine);
  const std::string& error() const { return error_; }

 private:
  struct Line {
    int number;
    std::string command;
    std::vector<std::string> args;
  };
  std::string Fail(const Line& line, const std::string& what);

  std::string label_;
  std::vector<Line> lines_;
  size_t next_ = 0;
  // The command in progress: a time or frame count to reach.
  bool waiting_ = false;
  double waitUntil_ = 0;
  long framesLeft_ = 0;
  std::string error_;
};

}  // namespace engine
