// The game's logger: standard error plus any capture sinks of tests.
#include "engine/core/log.h"
#include "engine/core/log_debug.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <cstdlib>

namespace engine::log {

// Messages go through one logger, built on first use, whose first sink is the console and whose
// later sinks belong to live captures. The logger lets every level through and the console filters
// for itself, so a capture also records lines the console hides. DebugShown and SetConsoleLevel
// find the console as the front sink, so it must stay first.
spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    auto l = std::make_shared<spdlog::logger>("larkfield", console);
    l->set_level(spdlog::level::trace);
    console->set_level(spdlog::level::info);
    // A level name spdlog does not know reads as "off", which silences the console.
    if (const char* env = std::getenv("LARKFIELD_LOG")) console->set_level(spdlog::level::from_str(env));
    return l;
  }();
  return *logger;
}

void Write(spdlog::level::level_enum level, std::string_view text) { Logger().log(level, text); }

bool DebugShown() { return Logger().sinks().front()->level() <= spdlog::level::debug; }

void SetConsoleLevel(spdlog::level::level_enum level) { Logger().sinks().front()->set_level(level); }

}  // namespace engine::log

namespace engine {

class LogCapture::Sink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<Line> lines;
  std::mutex& lock() { return mutex_; }

 protected:
  // base_sink calls this with mutex_ already held; taking lock() here would deadlock.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    lines.push_back({msg.level, std::string(msg.payload.data(), msg.payload.size())});
  }
  void flush_() override {}
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) { log::Logger().sinks().push_back(sink_); }

LogCapture::~LogCapture() {
  auto& sinks = log::Logger().sinks();
  // Removal is by pointer, so overlapping captures may end in any order.
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard lock(sink_->lock());
  // The copy is made under the lock, so the caller can read it while logging goes on.
  return sink_->lines;
}

int LogCapture::Count(std::string_view fragment) const {
  std::lock_guard lock(sink_->lock());
  return static_cast<int>(std::count_if(sink_->lines.begin(), sink_->lines.end(),
                                        [&](const Line& l) { return l.text.find(fragment) != std::string::npos; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(sink_->lock());
  sink_->lines.clear();
}

}  // namespace engine
