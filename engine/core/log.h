// Logging through spdlog; LogCapture collects the lines a test provokes.
#pragma once
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

spdlog::logger& Logger();

template <class... Args>
void Info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  Logger().info(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void Warning(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  Logger().warn(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  Logger().error(fmt, std::forward<Args>(args)...);
}
inline void Info(std::string_view text) { Logger().info(text); }
inline void Warning(std::string_view text) { Logger().warn(text); }
inline void Error(std::string_view text) { Logger().error(text); }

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
