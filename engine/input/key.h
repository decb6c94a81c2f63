// Key: the desktop keys the game reads, independent of any windowing library.
#pragma once
#include <optional>
#include <string_view>

namespace engine {

enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Backspace, Escape, Tab, LeftShift, RightShift, LeftControl, RightControl,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Count
};

// "W", "Space", "Escape", "UpArrow", ... (the enumerator's name); nothing for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

}  // namespace engine
