// Letters and digits map by offset; the rest by a short table.
#include "engine/render/sdl_keys.h"

#include <utility>

namespace engine {

namespace {
// Translates SDL key codes into the input layer's keys. Letters and digits are computed by offset;
// other codes are searched for in this table, where two codes may share one key, as both Enter
// keys do.
constexpr std::pair<SDL_Keycode, Key> kOthers[] = {
    {SDLK_SPACE, Key::Space},          {SDLK_RETURN, Key::Return},       {SDLK_KP_ENTER, Key::Return},
    {SDLK_BACKSPACE, Key::Backspace},  {SDLK_ESCAPE, Key::Escape},       {SDLK_AC_BACK, Key::Escape},
    {SDLK_TAB, Key::Tab},              {SDLK_LSHIFT, Key::LeftShift},    {SDLK_RSHIFT, Key::RightShift},
    {SDLK_LCTRL, Key::LeftControl},    {SDLK_RCTRL, Key::RightControl},  {SDLK_UP, Key::UpArrow},
    {SDLK_DOWN, Key::DownArrow},       {SDLK_LEFT, Key::LeftArrow},      {SDLK_RIGHT, Key::RightArrow},
};
}  // namespace

std::optional<Key> KeyFromSdl(SDL_Keycode code) {
  // Needs the letters in Key to be consecutive, as SDL's are: SDLK_c gives Key::A + 2.
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
  for (auto [sdl, key] : kOthers)
    if (sdl == code) return key;
  return std::nullopt;
}

}  // namespace engine
