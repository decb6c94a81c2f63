// Sprite: a picture named by its path under assets/ (empty: none); the renderer loads it.
#pragma once
#include <string>

namespace engine {

using Sprite = std::string;

}  // namespace engine
