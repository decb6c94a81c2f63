// Rumble strengths and durations per haptic strength; SDL's URL opener.
#include "engine/render/sdl_platform_services.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {

namespace {
// Plays haptic pulses on SDL's first haptic device and opens URLs through SDL. The constructor
// keeps the device in haptic_ only if its rumble also initialises, so Vibrate tests that one
// pointer and otherwise hands the request to the base class. A pulse or URL that fails is logged
// as a warning.
struct Pulse {
  float strength;
  Uint32 milliseconds;
};
Pulse PulseFor(HapticStrength s) {
  switch (s) {
    case HapticStrength::Light:
      return {0.3f, 20};
    case HapticStrength::Medium:
      return {0.6f, 40};
    case HapticStrength::Heavy:
      return {1.0f, 80};
  }
  // Reached only by a value that matches no case; it gets the medium pulse.
  return {0.6f, 40};
}
}  // namespace

SdlPlatformServices::SdlPlatformServices() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) return;
  haptic_ = SDL_HapticOpen(0);
  if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
    SDL_HapticClose(haptic_);
    haptic_ = nullptr;
  }
}

SdlPlatformServices::~SdlPlatformServices() {
  // The device has to be closed while the haptic subsystem is still running.
  if (haptic_) SDL_HapticClose(haptic_);
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlPlatformServices::Vibrate(HapticStrength strength) {
  if (!haptic_) {
    PlatformServices::Vibrate(strength);
    return;
  }
  const Pulse p = PulseFor(strength);
  if (SDL_HapticRumblePlay(haptic_, p.strength, p.milliseconds) != 0)
    log::Warning("Haptic pulse failed: {}", SDL_GetError());
}

bool SdlPlatformServices::OpenCheckedURL(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  log::Warning("Cannot open {}: {}", url, SDL_GetError());
  return false;
}

}  // namespace engine
