// Key names.
#include "engine/input/key.h"

#include <array>
#include <string>

namespace engine {

namespace {

// Translates between keys and their names through one table indexed by the key's number. The names
// must therefore stand in the same order as the enumerators of Key; a name missing at the end
// would leave an empty entry, not a compile error.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8",
    "Alpha9", "Space", "Return", "Backspace", "Escape", "Tab", "LeftShift", "RightShift", "LeftControl",
    "RightControl", "UpArrow", "DownArrow", "LeftArrow", "RightArrow"};

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  // The match is exact, including case: "w" finds nothing.
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view KeyName(Key key) {
  auto i = static_cast<size_t>(key);
  return i < kNames.size() ? kNames[i] : std::string_view("?");
}

}  // namespace engine
