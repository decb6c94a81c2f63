// Parsing and stepping of driver scripts.
#include "engine/core/script_runner.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/input/key.h"
#include "engine/ui/ui_press.h"

namespace engine {

namespace {
std::map<std::string, ScriptRunner::Command>& Extra() {
  static std::map<std::string, ScriptRunner::Command> m;
  return m;
}
ScriptRunner::TapHandler& Tap() {
  static ScriptRunner::TapHandler h;
  return h;
}

struct Arity {
  int min, max;
};
const std::map<std::string, Arity> kBuiltins = {
    {"wait", {1, 1}},      {"frames", {1, 1}},     {"press", {1, 1}},   {"tap", {1, 1}},
    {"pause-app", {0, 0}}, {"resume-app", {0, 0}}, {"quit", {0, 0}},    {"key", {1, 2}},
    {"look-at", {1, 1}},   {"touch", {1, 1}},      {"walk-to", {1, 1}},    {"swipe", {1, 1}},
    {"setup-tap", {1, 1}}, {"wait-for", {1, 1}},   {"choose", {2, 2}},
};
// Commands whose argument is an object's name, which may contain spaces.
bool TakesName(const std::string& command) {
  return command == "press" || command == "wait-for" || command == "tap" || command == "setup-tap" || command == "look-at" || command == "touch";
}
constexpr double kDefaultWalkTimeout = 60;
// Far beyond any playthrough (a line a frame for a day of play is a few megabytes), and small
// enough that a wrong path such as a device is refused instead of read without end.
constexpr size_t kMaxScriptBytes = size_t{16} << 20;
// Long enough for the slowest visitor to walk in and sit down.
constexpr double kWaitForTimeout = 300;

// Seconds as a script writes them: finite, not negative, and zero or a normal number (a
// subnormal one is a typo, and reads back as something else).
bool ParseSeconds(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  if (ec != std::errc() || ptr != end || !std::isfinite(out) || out < 0) return false;
  return out == 0 || std::fpclassify(out) == FP_NORMAL;
}

std::string Rest(const std::vector<std::string>& args) {
  std::string joined;
  for (auto& a : args) joined += (joined.empty() ? "" : " ") + a;
  return joined;
}
}  // namespace

void ScriptRunner::RegisterCommand(const std::string& name, Command command) { Extra()[name] = std::move(command); }
void ScriptRunner::UnregisterCommand(const std::string& name) { Extra().erase(name); }
void ScriptRunner::SetTapHandler(TapHandler handler) { Tap() = std::move(handler); }
void ScriptRunner::SetPlayer(ScriptPlayer::Provider provider) { script_actions::SetPlayer(std::move(provider)); }

bool ScriptRunner::ParseCount(const std::string& s, long& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end && out >= 0;
}

bool ScriptRunner::ParseFile(const std::string& path) {
  std::string why;
  auto text = files::ReadRegularFile(path, kMaxScriptBytes, why);
  if (!text) {
    error_ = path + (why == "is a folder" ? ": is a folder, not a script" : ": cannot read the script: " + why);
    return false;
  }
  return Parse(*text, path);
}

std::string ScriptRunner::CheckBuiltin(Line& line) {
  const std::string& cmd = line.command;
  // Names may contain spaces: everything after the command is the name.
  if (TakesName(cmd) && !line.args.empty()) line.args = {Rest(line.args)};
  if (cmd == "walk-to") {
    // The name may contain spaces; a last word that is a number is the time-out.
    line.number0 = kDefaultWalkTimeout;
    double seconds = 0;
    if (line.args.size() >= 2 && ParseSeconds(line.args.back(), seconds)) {
      if (seconds == 0) return "expected a time-out in seconds, got '" + line.args.back() + "'";
      line.number0 = seconds;
      line.args.pop_back();
    }
    if (!line.args.empty()) line.args = {Rest(line.args)};
  }
  const Arity arity = kBuiltins.at(cmd);
  const int n = static_cast<int>(line.args.size());
  if (n < arity.min || n > arity.max) return "wrong number of arguments";
  long count = 0;
  if (cmd == "wait" && !ParseSeconds(line.args[0], line.number0)) return "expected seconds, got '" + line.args[0] + "'";
  if (cmd == "frames") {
    if (!ParseCount(line.args[0], count)) return "expected a frame count, got '" + line.args[0] + "'";
    line.number0 = static_cast<double>(count);
  }
  if (cmd == "key") {
    if (!KeyFromName(line.args[0])) return "unknown key '" + line.args[0] + "'";
    line.number0 = -1;
    if (n == 2 && !ParseSeconds(line.args[1], line.number0)) return "expected seconds, got '" + line.args[1] + "'";
  }
  if (cmd == "choose") {
    if (!ParseCount(line.args[1], count)) return "expected an option number, got '" + line.args[1] + "'";
    line.number0 = static_cast<double>(count);
  }
  if (cmd == "swipe" && (!ParseSeconds(line.args[0], line.number0) || line.number0 == 0))
    return "expected seconds, got '" + line.args[0] + "'";
  return "";
}

bool ScriptRunner::Parse(const std::string& text, const std::string& label) {
  label_ = label;
  lines_.clear();
  next_ = 0;
  waiting_ = false;
  action_.reset();
  error_.clear();
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    std::istringstream words(raw);
    Line line{number, {}, {}};
    if (!(words >> line.command) || line.command[0] == '#') continue;
    for (std::string w; words >> w;) line.args.push_back(w);
    if (kBuiltins.count(line.command)) {
      if (auto err = CheckBuiltin(line); !err.empty()) {
        Fail(line, err);
        return false;
      }
    } else if (!Extra().count(line.command)) {
      Fail(line, "unknown command '" + line.command + "'");
      return false;
    }
    lines_.push_back(std::move(line));
  }
  return true;
}

std::string ScriptRunner::Fail(const Line& line, const std::string& what) {
  error_ = label_ + ":" + std::to_string(line.number) + ": " + line.command + ": " + what;
  return error_;
}

std::string ScriptRunner::RunInstant(Engine& engine, const Line& line) {
  const std::string& cmd = line.command;
  if (cmd == "tap" || cmd == "setup-tap") {
    GameObject* target = script_actions::FindTarget(engine, line.args[0]);
    if (!target) return "no active object named '" + line.args[0] + "'";
    if (!Tap()) return "nothing in this scene handles interaction";
    // The set-up escape skips the reach a person's tap needs; playthroughs never use it.
    if (cmd == "tap")
      if (auto far = script_actions::OutOfReach(*target); !far.empty()) return far;
    return Tap()(*target);
  }
  if (cmd == "pause-app" || cmd == "resume-app") {
    engine.ApplicationPause(cmd == "pause-app");
    return "";
  }
  auto extra = Extra().find(cmd);
  if (extra == Extra().end()) return "this command is not available here";
  return extra->second(engine, line.args);
}

// One pass per step of the script: a line that needs no frame (a zero wait, an instant command,
// an action done at once) goes straight on to the next, in a loop, so any number of them is fine.
ScriptRunner::Status ScriptRunner::Tick(Engine& engine) {
  for (;;) {
    if (!error_.empty()) return Status::Failed;
    if (action_) {
      switch (action_->Step(engine)) {
        case ScriptAction::Result::Running:
          return Status::Running;
        case ScriptAction::Result::Failed:
          Fail(*actionLine_, action_->error());
          action_.reset();
          return Status::Failed;
        case ScriptAction::Result::Done:
          action_.reset();
          break;
      }
    }
    if (waiting_) {
      if (framesLeft_ > 0) {
        --framesLeft_;
        return Status::Running;
      }
      if (engine.time().realtimeSinceStartup() + 1e-9 < waitUntil_) return Status::Running;
      waiting_ = false;
    }
    if (next_ >= lines_.size()) return Status::Done;
    const Line& line = lines_[next_++];
    const std::string& cmd = line.command;
    if (cmd == "wait") {
      waiting_ = true;
      framesLeft_ = 0;
      waitUntil_ = engine.time().realtimeSinceStartup() + line.number0;
      continue;
    }
    if (cmd == "frames") {
      const long n = static_cast<long>(line.number0);
      if (n == 0) continue;
      waiting_ = true;
      waitUntil_ = 0;
      framesLeft_ = n - 1;
      return Status::Running;
    }
    if (cmd == "quit") return Status::Quit;
    std::unique_ptr<ScriptAction> action;
    if (cmd == "key") action = script_actions::HoldKey(*KeyFromName(line.args[0]), line.number0);
    if (cmd == "look-at") action = script_actions::LookAt(line.args[0]);
    if (cmd == "touch") action = script_actions::Touch(line.args[0], script_actions::UiCovering);
    if (cmd == "press") action = script_actions::Press(line.args[0]);
    if (cmd == "choose") action = script_actions::Choose(line.args[0], static_cast<int>(line.number0));
    if (cmd == "wait-for") action = script_actions::WaitFor(line.args[0], kWaitForTimeout);
    if (cmd == "swipe") action = script_actions::Swipe(line.number0);
    if (cmd == "walk-to") action = script_actions::WalkTo(line.args[0], line.number0);
    if (action) {
      action_ = std::move(action);
      actionLine_ = &line;
      continue;
    }
    if (auto err = RunInstant(engine, line); !err.empty()) {
      Fail(line, err);
      return Status::Failed;
    }
  }
}

}  // namespace engine
