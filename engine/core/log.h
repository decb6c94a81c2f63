// Logging through spdlog; LogCapture collects the lines a test provokes.
//
// Messages are formatted here and handed to the logger as text, so a unit that logs compiles
// fmt's argument packing only, not the logger's formatting templates.
#pragma once
#include <spdlog/common.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog {
class logger;
}

namespace engine::log {

spdlog::logger& Logger();
void Write(spdlog::level::level_enum level, std::string_view text);

template <class... Args>
void Info(fmt::format_string<Args...> fmt, Args&&... args) {
  Write(spdlog::level::info, fmt::vformat(fmt, fmt::make_format_args(args...)));
}
template <class... Args>
void Warning(fmt::format_string<Args...> fmt, Args&&... args) {
  Write(spdlog::level::warn, fmt::vformat(fmt, fmt::make_format_args(args...)));
}
template <class... Args>
void Error(fmt::format_string<Args...> fmt, Args&&... args) {
  Write(spdlog::level::err, fmt::vformat(fmt, fmt::make_format_args(args...)));
}
inline void Info(std::string_view text) { Write(spdlog::level::info, text); }
inline void Warning(std::string_view text) { Write(spdlog::level::warn, text); }
inline void Error(std::string_view text) { Write(spdlog::level::err, text); }

// Lowest level written to standard error ("info" by default; LARKFIELD_LOG overrides).
void SetConsoleLevel(spdlog::level::level_enum level);

}  // namespace engine::log
namespace engine {

// While alive, records every log line (message text only, with its level).
class LogCapture {
 public:
  struct Line {
    spdlog::level::level_enum level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> Lines() const;
  // Lines whose text contains `fragment`.
  int Count(std::string_view fragment) const;
  bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
  void Clear();

 private:
  class Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace engine
