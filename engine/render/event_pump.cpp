// SDL event dispatch into the input system.
#include "engine/render/event_pump.h"

#include <SDL.h>

#include "engine/input/input_system.h"
#include "engine/render/sdl_keys.h"
#include "engine/render/window.h"

namespace engine {

// Drains SDL's queue once per call and turns each event into input or window changes. Pump first
// brings SDL's text input in line with textInputWanted, then passes every event to Handle, which
// picks a handler by type. Pointer positions are converted to drawable pixels with y pointing up
// before they reach input_. closed_ is never cleared, so once a quit or close event arrives every
// later Pump returns false.
bool EventPump::Pump() {
  // Typing is only wanted while an input field has focus (on a phone: the on-screen keyboard).
  const bool typing = SDL_IsTextInputActive();
  if (input_.textInputWanted && !typing) SDL_StartTextInput();
  if (!input_.textInputWanted && typing) SDL_StopTextInput();
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  return !closed_;
}

void EventPump::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      HandleWindow(event);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(event);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      HandleMouse(event);
      break;
    case SDL_MOUSEWHEEL:
      HandleWheel(event);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event);
      break;
    case SDL_TEXTINPUT:
      input_.InjectText(event.text.text);
      break;
    default:
      break;
  }
}

void EventPump::HandleWindow(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      window_.UpdateScreenSize();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Releases that happen while another window has focus may not be reported here, so keys and
      // buttons could otherwise seem held.
      input_.ReleaseAll();
      break;
    default:
      break;
  }
}

void EventPump::HandleFinger(const SDL_Event& event) {
  const auto& f = event.tfinger;
  // SDL gives finger positions as fractions of the window from the top left, so they scale by the
  // drawable size directly, without ToScreen. In a drawable 600 high, y 0.25 becomes 450.
  const Vec2 at{f.x * static_cast<float>(window_.drawableWidth()), (1 - f.y) * static_cast<float>(window_.drawableHeight())};
  const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
  input_.InjectTouch(static_cast<int64_t>(f.fingerId), phase, at);
}

void EventPump::HandleMouse(const SDL_Event& event) {
  // Touch screens also report a made-up mouse; the fingers already count.
  if (event.button.which == SDL_TOUCH_MOUSEID) return;
  if (event.type == SDL_MOUSEMOTION) {
    input_.InjectMouseMove(ToScreen(event.motion.x, event.motion.y));
    return;
  }
  // Motion has already returned above, so this filters presses and releases down to the left
  // button.
  if (event.button.button != SDL_BUTTON_LEFT) return;
  input_.InjectMouseButton(event.type == SDL_MOUSEBUTTONDOWN, ToScreen(event.button.x, event.button.y));
}

void EventPump::HandleWheel(const SDL_Event& event) {
  if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
  // A flipped wheel reports both axes negated; multiplying by -1 undoes that, so a y of -2 becomes
  // 2.
  const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
  input_.InjectScroll({static_cast<float>(event.wheel.x) * flip, static_cast<float>(event.wheel.y) * flip});
}

void EventPump::HandleKey(const SDL_Event& event) {
  // Auto-repeat would otherwise look like fresh presses of a held key. Keys that KeyFromSdl does
  // not map are dropped.
  if (event.key.repeat) return;
  if (auto key = KeyFromSdl(event.key.keysym.sym)) input_.InjectKey(*key, event.type == SDL_KEYDOWN);
}

// The window size and drawable size differ on high-density screens. With a 400x300 window and an
// 800x600 drawable, (100, 50) becomes (200, 500). A zero window size falls back to a scale of 1 to
// avoid dividing by zero.
Vec2 EventPump::ToScreen(int x, int y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.handle(), &w, &h);
  const float sx = w > 0 ? static_cast<float>(window_.drawableWidth()) / static_cast<float>(w) : 1;
  const float sy = h > 0 ? static_cast<float>(window_.drawableHeight()) / static_cast<float>(h) : 1;
  return {static_cast<float>(x) * sx, static_cast<float>(window_.drawableHeight()) - static_cast<float>(y) * sy};
}

}  // namespace engine
