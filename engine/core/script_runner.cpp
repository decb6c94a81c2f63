// Parsing and stepping of driver scripts.
#include "engine/core/script_runner.h"

#include <charconv>
#include <map>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/pressable.h"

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
    {"wait", {1, 1}}, {"frames", {1, 1}},     {"press", {1, 1}}, {"tap", {1, 1}},
    {"pause-app", {0, 0}}, {"resume-app", {0, 0}}, {"quit", {0, 0}},
};

bool ParseNumber(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}
bool ParseCount(const std::string& s, long& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end && out >= 0;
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

bool ScriptRunner::ParseFile(const std::string& path) {
  auto text = files::ReadAll(path);
  if (!text) {
    error_ = path + ": cannot read the script";
    return false;
  }
  return Parse(*text, path);
}

bool ScriptRunner::Parse(const std::string& text, const std::string& label) {
  label_ = label;
  lines_.clear();
  next_ = 0;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    std::istringstream words(raw);
    Line line{number, {}, {}};
    if (!(words >> line.command) || line.command[0] == '#') continue;
    for (std::string w; words >> w;) line.args.push_back(w);
    auto builtin = kBuiltins.find(line.command);
    if (builtin != kBuiltins.end()) {
      // Names may contain spaces: everything after the command is the name.
      if ((line.command == "press" || line.command == "tap") && !line.args.empty()) line.args = {Rest(line.args)};
      const int n = static_cast<int>(line.args.size());
      if (n < builtin->second.min || n > builtin->second.max) {
        Fail(line, "wrong number of arguments");
        return false;
      }
      double seconds;
      long count;
      if (line.command == "wait" && (!ParseNumber(line.args[0], seconds) || seconds < 0)) {
        Fail(line, "expected seconds, got '" + line.args[0] + "'");
        return false;
      }
      if (line.command == "frames" && !ParseCount(line.args[0], count)) {
        Fail(line, "expected a frame count, got '" + line.args[0] + "'");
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

ScriptRunner::Status ScriptRunner::Tick(Engine& engine) {
  if (!error_.empty()) return Status::Failed;
  if (waiting_) {
    if (framesLeft_ > 0) {
      --framesLeft_;
      return Status::Running;
    }
    if (engine.time().realtimeSinceStartup() + 1e-9 < waitUntil_) return Status::Running;
    waiting_ = false;
  }
  while (next_ < lines_.size()) {
    const Line& line = lines_[next_++];
    const std::string& cmd = line.command;
    if (cmd == "wait") {
      waiting_ = true;
      framesLeft_ = 0;
      waitUntil_ = engine.time().realtimeSinceStartup() + std::stod(line.args[0]);
      return Tick(engine);
    }
    if (cmd == "frames") {
      long n = std::stol(line.args[0]);
      if (n == 0) continue;
      waiting_ = true;
      waitUntil_ = 0;
      framesLeft_ = n - 1;
      return Status::Running;
    }
    if (cmd == "press") {
      GameObject* target = engine.Find(line.args[0]);
      if (!target) {
        Fail(line, "no active object named '" + line.args[0] + "'");
        return Status::Failed;
      }
      Pressable* button = nullptr;
      for (auto& c : target->components())
        if ((button = dynamic_cast<Pressable*>(c.get()))) break;
      if (!button) {
        Fail(line, "'" + line.args[0] + "' is not a button");
        return Status::Failed;
      }
      if (!button->IsInteractable()) {
        Fail(line, "'" + line.args[0] + "' is not interactable");
        return Status::Failed;
      }
      button->Press();
      continue;
    }
    if (cmd == "tap") {
      GameObject* target = engine.Find(line.args[0]);
      if (!target) {
        Fail(line, "no active object named '" + line.args[0] + "'");
        return Status::Failed;
      }
      if (!Tap()) {
        Fail(line, "nothing in this scene handles interaction");
        return Status::Failed;
      }
      if (auto err = Tap()(*target); !err.empty()) {
        Fail(line, err);
        return Status::Failed;
      }
      continue;
    }
    if (cmd == "pause-app" || cmd == "resume-app") {
      engine.ApplicationPause(cmd == "pause-app");
      continue;
    }
    if (cmd == "quit") return Status::Quit;
    auto extra = Extra().find(cmd);
    if (extra == Extra().end()) {
      Fail(line, "this command is not available here");
      return Status::Failed;
    }
    if (auto err = extra->second(engine, line.args); !err.empty()) {
      Fail(line, err);
      return Status::Failed;
    }
  }
  return Status::Done;
}

}  // namespace engine
