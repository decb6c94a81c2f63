// Toggle: an on/off switch; its check graphic is enabled exactly while it is on.
#pragma once
#include "engine/core/event.h"
#include "engine/core/pressable.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public Pressable, public PointerClickHandler {
 public:
  Ref<Graphic> graphic;  // the check mark
  Ref<ToggleGroup> group;
  Event<bool> onValueChanged;

  void ReadFields(FieldReader& f) override;
  void Awake() override { SyncGraphic(); }

  bool isOn() const { return isOn_; }
  // Notifies onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(const PointerEventData&) override { Press(); }
  // A tap: flips it, except that a group may keep it on.
  void Press() override;
  bool IsInteractable() const override { return Selectable::IsInteractable(); }

 private:
  void SyncGraphic();
  bool isOn_ = true;
};

}  // namespace engine
