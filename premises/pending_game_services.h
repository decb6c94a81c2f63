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
  // UIController.EnableDynamicPlacingBtns: the rotate and place buttons.
  static void EnableDynamicPlacingBtns(bool enable);
  // UIController.boxClickPanel hidden or shown: the held box's panel with the open-box button.
  static void HideBoxClickPanel();
  static void ShowBoxClickPanel();
  // The panel those two switch; the HUD's binder hands it over when it starts.
  static void SetBoxClickPanel(engine::GameObject* panel);
  static bool IsBoxClickPanelShown();
  // UIController.OnClickToolsButton: takes the tool of that object name under the tool anchor
  // unless an item is held; whether that tool is now held.
  static bool OnClickToolsButton(const std::string& toolName);
  // Whether a paint brush is there to take paint (ToolsManager with its PaintBrushTool). Until the
  // brush is part of the game none is, and paint is refused before anything is spent or opened.
  static bool CanLoadPaint();
  // PaintBrushTool.SetPaintProperties, then UIController.SetPaintCountContainer; only reached
  // once CanLoadPaint holds.
  static void SetPaintProperties(const engine::Material& material, int uses, int mainId, int subCatId, int itemId);
  // UIController.OnInteractBtnPressed: the interaction first, then the tools' action.
  static void OnInteractBtnPressed();
  // SoundController.OnPlayInteractionSound.
  static void OnPlayInteractionSound(const std::shared_ptr<engine::AudioClip>& clip);
  // SuperStoreManager.UpdateAroundStoreTrigger.
  static void UpdateAroundStoreTrigger(bool inside);
};

}  // namespace game
