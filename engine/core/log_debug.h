// Debug lines: made only while standard error shows them (LARKFIELD_LOG=debug), so a busy one costs
// nothing otherwise and the tests' log captures never see them.
#pragma once
#include "engine/core/log.h"

namespace engine::log {

bool DebugShown();

template <class... Args>
void Debug(fmt::format_string<Args...> fmt, Args&&... args) {
  if (DebugShown()) Write(spdlog::level::debug, fmt::vformat(fmt, fmt::make_format_args(args...)));
}

}  // namespace engine::log
