// PendingGameServices: the HUD, player-record, catalog and area calls the premises code makes whose
// owners have not joined this branch yet. Each forwards to the named operation once it exists; the
// merge replaces every call site with the direct call and removes this file.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class AudioClip;
}

namespace game {

// The hover label's icon (UIController's enumeration once the HUD lands).
enum class HoverInstructionType { Unknown = -1, General = 0, Warning = 1, Tools = 2, GameStore = 3 };

class PendingGameServices {
 public:
  // UIController.DisplayInstructions: a message line for the player.
  static void DisplayInstructions(const std::string& instruction);
  // UIController.DisplayHoverObjectName.
  static void DisplayHoverObjectName(const std::string& name, bool enableParent, HoverInstructionType type);
  // UIController.OnChangeInteraction: the interact button's icon.
  static void OnChangeInteraction(int index, bool enable);
  // UIController.EnableDynamicPlacingBtns: the rotate and place buttons.
  static void EnableDynamicPlacingBtns(bool enable);
  // UIController.boxClickPanel hidden.
  static void HideBoxClickPanel();
  // UIController.OnInteractBtnPressed: the interaction first, then the tools' action.
  static void OnInteractBtnPressed();
  // PlayerDataManager.UpdateXP and UIController.UpdateXP.
  static void RewardXP(int amount);
  // SoundController.OnPlayInteractionSound.
  static void OnPlayInteractionSound(const std::shared_ptr<engine::AudioClip>& clip);
  // GameTutorialManager.OnSubTaskComplete with no area id.
  static void OnSubTaskComplete(const std::string& task, const std::string& step);
  // SuperStoreManager.UpdateAroundStoreTrigger and BankManager.UpdateAroundBankTrigger.
  static void UpdateAroundStoreTrigger(bool inside);
  static void UpdateAroundBankTrigger(bool inside);

  // GameManager.GetItem(...).itemPrice; the catalog installs this lookup (tests too).
  using ItemPriceLookup = std::function<std::optional<int>(int mainCat, int subCatId, int itemId)>;
  static inline ItemPriceLookup itemPriceLookup;
  static std::optional<int> ItemPrice(int mainCat, int subCatId, int itemId);
};

}  // namespace game
