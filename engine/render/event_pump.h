// EventPump: takes the window's SDL events each frame — closing, resizing, and the player's
// touches, mouse and keys, which it hands to the input layer.
#pragma once

union SDL_Event;

namespace engine {

class Window;

class EventPump {
 public:
  explicit EventPump(Window& window) : window_(window) {}
  // Handles every pending event; false once the window has been closed.
  bool Pump();

 private:
  void Handle(const SDL_Event& event);
  Window& window_;
  bool closed_ = false;
};

}  // namespace engine
