// SDL event dispatch.
#include "engine/render/event_pump.h"

#include <SDL.h>

#include "engine/render/window.h"

namespace engine {

bool EventPump::Pump() {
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
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) window_.UpdateScreenSize();
      break;
    default:
      break;
  }
}

}  // namespace engine
