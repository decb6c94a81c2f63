// Application: facts about the build that the game shows.
#pragma once

namespace engine::Application {

inline constexpr const char* version = "0.9.0";

}  // namespace engine::Application
