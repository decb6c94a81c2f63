// PlatformServices: the device features game code asks for — haptic pulses, opening a web address
// in the browser, the system's wireless settings. The default one (headless, tests) only writes a
// log line; the window layer installs one that does the real thing where the platform can.
//
//   engine::PlatformServices::Get().Vibrate(engine::HapticStrength::Medium);
#pragma once
#include <memory>
#include <string>

namespace engine {

enum class HapticStrength { Light, Medium, Heavy };

class PlatformServices {
 public:
  virtual ~PlatformServices() = default;

  static PlatformServices& Get();
  // nullptr puts the log-only services back.
  static void Set(std::unique_ptr<PlatformServices> services);

  virtual void Vibrate(HapticStrength strength);
  // Only http and https addresses are opened; anything else is refused with a log line, so a
  // damaged or hostile address cannot start another program. False when nothing was opened.
  bool OpenURL(const std::string& url);
  virtual void OpenWirelessSettings();

  static bool IsWebAddress(const std::string& url);
  static const char* StrengthName(HapticStrength strength);

 protected:
  virtual bool OpenCheckedURL(const std::string& url);
};

}  // namespace engine
