// StoreTillPanel: the HUD's supermarket till panel, shown while the player holds a till: the change
// notes with undo, reset and confirm while a shopper pays cash, the card keypad with the typed
// amount while a shopper pays by card, and the button that leaves the till.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

class StoreTillPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> cashPanel;
  engine::Ref<engine::GameObject> cardPanel;
  engine::Ref<engine::Text> enteredText;
  engine::Ref<engine::Button> leaveButton;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void Update() override;

 private:
  static void Show(engine::GameObject* object, bool shown);
};

}  // namespace game
