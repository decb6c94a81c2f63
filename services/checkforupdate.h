// Checkforupdate: compares the game's version with the required and latest versions and shows a
// forced update panel (no later button) or an optional one.
#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "core/ui_label.h"

namespace game {

class Checkforupdate : public engine::Behaviour {
 public:
  static Checkforupdate* instance;

  std::string currentVersion;
  std::string requiredVersion;  // authored; the check waits while empty
  std::string latestVersion;    // authored; the check waits while empty
  std::string updatePanelTextString;
  std::string storeUrl;         // authored: the store listing page
  UiPanel updateRequiredPanel;
  UiPanel laterButton;
  UiLabel updateText;
  engine::Ref<engine::GameObject> updateButton;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // -1, 0 or 1 as `versionA` is older than, the same as or newer than `versionB`, part by part; a
  // missing part counts as 0. A part that is not a whole number counts as 0 and one too large for
  // 32 bits as the largest; both are logged.
  static int CompareVersions(const std::string& versionA, const std::string& versionB);

  void hideOptionalUpdatePanel();
  void OnUpdateClick();

 private:
  engine::Routine CheckForUpdate();
};

}  // namespace game
