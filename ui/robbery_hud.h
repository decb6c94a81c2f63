// RobberyHud: the HUD's robbery elements: the robbery panel with its clock and thief count, the
// first-robbery explanation, and the Thief Buster and recover buttons with their rewarded videos.
#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "ui/ui_label.h"

namespace engine {
class GameObject;
}

namespace game {

class RobberyHud : public engine::Behaviour {
 public:
  static RobberyHud* instance;

  UiPanel theifTimeContainer;
  UiLabel theifTimer;
  UiLabel theifCountText;
  UiPanel theifInstructionPanel;
  UiPanel thiefBusterBtn;
  UiPanel recoverTheftMoneyBtn;
  engine::Ref<engine::GameObject> instructionCloseBtn;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnPressThiefBusterRVMonetization();
  void OnPressTheftMoneyRecoverRVMonetization();
  void OnCloseThiefInstructionPanel();

 private:
  void Bind(const UiPanel& button, void (RobberyHud::*handler)());
};

}  // namespace game
