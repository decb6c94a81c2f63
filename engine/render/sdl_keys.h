// The SDL key codes the game reads, as the input layer's keys.
#pragma once
#include <SDL.h>

#include <optional>

#include "engine/input/key.h"

namespace engine {

// Nothing for keys the game does not read. Android's back button is Escape.
std::optional<Key> KeyFromSdl(SDL_Keycode code);

}  // namespace engine
