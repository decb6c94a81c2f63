// UserDataFolder: the platform's per-user folder for the game's saves and preferences.
#pragma once
#include <string>

namespace engine {

// SDL's preference path for the game, without a trailing separator, created when missing; empty
// (logged) when the platform gives none. An empty or relative XDG_DATA_HOME counts as unset.
std::string UserDataFolder();

}  // namespace engine
