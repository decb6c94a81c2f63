// PendingHudButtons: binds the interact, place and rotate buttons and their desktop keys (E, F, Q
// and R) to the HUD's handlers, and holds the delivery box's panel until the HUD owns it.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace game {

class ItemPickandPlace;

class PendingHudButtons : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> interactBtn;
  engine::Ref<engine::Button> placeBtn;
  engine::Ref<engine::Button> rotateLeftBtn;
  engine::Ref<engine::Button> rotateRightBtn;
  engine::Ref<engine::GameObject> placingButtons;  // shown while an item is being placed
  engine::Ref<engine::GameObject> boxClickPanel;   // shown while a delivered box is held
  engine::Ref<engine::Button> openBoxBtn;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void Update() override;

  static void PlaceHeldItem();
  static void RotateHeldItem(int direction);

 private:
  static ItemPickandPlace* HeldItem();
  void Bind(engine::Button* button, void (*action)());
};

}  // namespace game
