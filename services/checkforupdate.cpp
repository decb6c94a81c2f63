// The version comparison and the update check that waits for both authored versions.
#include "services/checkforupdate.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/platform_services.h"
#include "engine/ui/button.h"

namespace game {

// Finds out whether the running game is older than two authored versions. Start copies the
// application's version, connects the two buttons and starts CheckForUpdate, which waits until
// both version strings are filled and then uses CompareVersions. A game below requiredVersion gets
// the panel without the later button; one that is only below latestVersion gets it with the
// button.
Checkforupdate* Checkforupdate::instance = nullptr;
REGISTER_COMPONENT(Checkforupdate);

namespace {

std::vector<std::string> SplitAtDots(const std::string& version) {
  // Starting with one empty part means the result is never empty: "" gives one empty part and "1."
  // gives "1" and "", which ReadPart reads as 0.
  std::vector<std::string> parts(1);
  for (char c : version) {
    if (c == '.') parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

int32_t ReadPart(const std::string& part, const std::string& version) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  int64_t value = 0;
  if (part.empty()) return 0;
  for (char c : part) {
    if (c < '0' || c > '9') {
      engine::log::Warning("Version '{}': part '{}' is not a whole number; read as 0", version, part);
      return 0;
    }
    value = value * 10 + (c - '0');
    // Checked after each digit, so the 64-bit value stays below about ten times the 32-bit maximum
    // and cannot overflow, however long the part is.
    if (value > kMax) {
      engine::log::Warning("Version '{}': part '{}' is too large; read as {}", version, part, kMax);
      return static_cast<int32_t>(kMax);
    }
  }
  return static_cast<int32_t>(value);
}

}  // namespace

void Checkforupdate::ReadFields(engine::FieldReader& f) {
  f("requiredVersion", requiredVersion)("latestVersion", latestVersion)("updatePanelTextString", updatePanelTextString);
  f("storeUrl", storeUrl)("updateRequiredPanel", updateRequiredPanel)("laterButton", laterButton);
  f("updateText", updateText)("updateButton", updateButton);
}

// The newest instance takes over, so OnDestroy clears the pointer only while it still points here;
// an older one going away must not wipe out its successor.
void Checkforupdate::Awake() { instance = this; }
void Checkforupdate::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Checkforupdate::Start() {
  currentVersion = engine::Application::version;
  if (auto* b = laterButton.panel ? laterButton.panel->GetComponent<engine::Button>() : nullptr)
    b->onClick.Subscribe(this, [this] { hideOptionalUpdatePanel(); });
  if (auto* b = updateButton ? updateButton->GetComponent<engine::Button>() : nullptr)
    b->onClick.Subscribe(this, [this] { OnUpdateClick(); });
  StartRoutine(CheckForUpdate());
}

int Checkforupdate::CompareVersions(const std::string& versionA, const std::string& versionB) {
  const std::vector<std::string> a = SplitAtDots(versionA), b = SplitAtDots(versionB);
  // The first differing part decides. "1.10" against "1.9" ties on 1, then 10 > 9 gives 1, where a
  // plain text comparison would say the opposite. "1.2" against "1.2.0" gives 0.
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const int32_t x = i < a.size() ? ReadPart(a[i], versionA) : 0;
    const int32_t y = i < b.size() ? ReadPart(b[i], versionB) : 0;
    if (x < y) return -1;
    if (x > y) return 1;
  }
  return 0;
}

engine::Routine Checkforupdate::CheckForUpdate() {
  co_await engine::WaitUntil{[this] { return !requiredVersion.empty(); }};
  co_await engine::WaitUntil{[this] { return !latestVersion.empty(); }};
  const bool forced = CompareVersions(currentVersion, requiredVersion) < 0;
  // Forced rules out optional. With current 1.0, required 1.1 and latest 1.2 only `forced` is
  // true; with required 1.0 only `optional` is.
  const bool optional = !forced && CompareVersions(currentVersion, latestVersion) < 0;
  if (forced || optional) updateText.SetText(updatePanelTextString);
  updateRequiredPanel.SetShown(forced || optional);
  laterButton.SetShown(optional);
}

void Checkforupdate::hideOptionalUpdatePanel() { updateRequiredPanel.SetShown(false); }

void Checkforupdate::OnUpdateClick() { engine::PlatformServices::Get().OpenURL(storeUrl); }

}  // namespace game
