// The log-only platform services and the address check shared by every implementation.
#include "engine/platform/platform_services.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace engine {

namespace {
// Holds the one installed PlatformServices object and supplies its log-only defaults. Game code
// reaches it through Get, and Set swaps it. OpenURL checks the address first and then hands it to
// the virtual OpenCheckedURL, so an implementation replaces the opening but not the check.
std::unique_ptr<PlatformServices>& Installed() {
  static std::unique_ptr<PlatformServices> s = std::make_unique<PlatformServices>();
  return s;
}

bool StartsWithNoCase(const std::string& s, std::string_view prefix) {
  return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
           return a == std::tolower(static_cast<unsigned char>(b));
         });
}
}  // namespace

PlatformServices& PlatformServices::Get() { return *Installed(); }

void PlatformServices::Set(std::unique_ptr<PlatformServices> services) {
  // The slot is never left null, which Get relies on. The old object is destroyed here, so
  // references from an earlier Get end with it.
  Installed() = services ? std::move(services) : std::make_unique<PlatformServices>();
}

const char* PlatformServices::StrengthName(HapticStrength strength) {
  switch (strength) {
    case HapticStrength::Light:
      return "light";
    case HapticStrength::Medium:
      return "medium";
    case HapticStrength::Heavy:
      return "heavy";
  }
  // Reached only by a value outside the three enumerators, such as one cast from an integer.
  return "medium";
}

void PlatformServices::Vibrate(HapticStrength strength) {
  log::Info("Haptics: no vibration on this device ({} pulse skipped)", StrengthName(strength));
}

bool PlatformServices::IsWebAddress(const std::string& url) {
  const bool control = std::any_of(url.begin(), url.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); });
  const size_t scheme = StartsWithNoCase(url, "https://") ? 8 : StartsWithNoCase(url, "http://") ? 7 : 0;
  return !control && scheme > 0 && url.size() > scheme;
}

bool PlatformServices::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    log::Warning("Not opening '{}': only http and https addresses are opened", url);
    return false;
  }
  return OpenCheckedURL(url);
}

bool PlatformServices::OpenCheckedURL(const std::string& url) {
  log::Info("Open URL (no browser in this run): {}", url);
  return false;
}

void PlatformServices::OpenWirelessSettings() { log::Info("Wireless settings are not available on this platform"); }

}  // namespace engine
