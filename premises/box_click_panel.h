// PendingGameServices: the HUD, sound and area calls the premises code makes whose owners
// have not been built yet. Each call site switches to the named operation once it exists, and this
// file goes with the last of them.
#pragma once
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class GameObject;
struct Material;
}

namespace game {

class PendingGameServices {
 public:
  // UIController.boxClickPanel hidden or shown: the held box's panel with the open-box button.
  static void HideBoxClickPanel();
  static void ShowBoxClickPanel();
  // The panel those two switch; the HUD's binder hands it over when it starts.
  static void SetBoxClickPanel(engine::GameObject* panel);
  static bool IsBoxClickPanelShown();
  // Forwards to SoundController.OnPlayInteractionSound; new code calls that directly.
  static void OnPlayInteractionSound(const std::shared_ptr<engine::AudioClip>& clip);
  // SuperStoreManager.UpdateAroundStoreTrigger.
  static void UpdateAroundStoreTrigger(bool inside);
};

}  // namespace game
