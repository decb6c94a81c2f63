// SdlPlatformServices: haptic pulses on the first haptic device SDL finds, and web addresses
// opened with SDL_OpenURL. Without a haptic device the pulse is a log line, as headless.
#pragma once
#include "engine/platform/platform_services.h"

struct _SDL_Haptic;

namespace engine {

class SdlPlatformServices : public PlatformServices {
 public:
  SdlPlatformServices();
  ~SdlPlatformServices() override;

  void Vibrate(HapticStrength strength) override;

 protected:
  bool OpenCheckedURL(const std::string& url) override;

 private:
  _SDL_Haptic* haptic_ = nullptr;
};

}  // namespace engine
