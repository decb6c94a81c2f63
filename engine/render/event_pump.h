// EventPump: takes the window's SDL events each frame — closing, resizing, and the player's
// fingers, mouse, keys and typing, which it hands to the input system in screen pixels
// (origin bottom-left).
#pragma once
#include "engine/core/math.h"

union SDL_Event;

namespace engine {

class InputSystem;
class Window;

class EventPump {
 public:
  EventPump(Window& window, InputSystem& input) : window_(window), input_(input) {}
  // Handles every pending event; false once the window has been closed.
  bool Pump();

 private:
  void Handle(const SDL_Event& event);
  void HandleWindow(const SDL_Event& event);
  void HandleFinger(const SDL_Event& event);
  void HandleMouse(const SDL_Event& event);
  void HandleWheel(const SDL_Event& event);
  void HandleKey(const SDL_Event& event);
  // Window coordinates (top-left origin, points) to screen pixels.
  Vec2 ToScreen(int x, int y) const;

  Window& window_;
  InputSystem& input_;
  bool closed_ = false;
};

}  // namespace engine
