// PendingGameServices: the HUD, sound and area calls the premises code makes whose owners
// have not been built yet. Each call site switches to the named operation once it exists, and this
// file goes with the last of them.
#pragma once
#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

namespace game {

class PendingGameServices {
 public:
  // UIController.EnableDynamicPlacingBtns: the rotate and place buttons.
  static void EnableDynamicPlacingBtns(bool enable);
  // UIController.boxClickPanel hidden.
  static void HideBoxClickPanel();
  // UIController.OnInteractBtnPressed: the interaction first, then the tools' action.
  static void OnInteractBtnPressed();
  // SoundController.OnPlayInteractionSound.
  static void OnPlayInteractionSound(const std::shared_ptr<engine::AudioClip>& clip);
  // SuperStoreManager.UpdateAroundStoreTrigger and BankManager.UpdateAroundBankTrigger.
  static void UpdateAroundStoreTrigger(bool inside);
  static void UpdateAroundBankTrigger(bool inside);
};

}  // namespace game
