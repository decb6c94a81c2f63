// Button: runs onClick when tapped (or pressed by a script) while interactable.
#pragma once
#include "engine/core/event.h"
#include "engine/core/pressable.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public Pressable, public PointerClickHandler {
 public:
  Event<> onClick;

  bool IsInteractable() const override { return Selectable::IsInteractable(); }
  void Press() override;
  void OnPointerClick(const PointerEventData&) override { Press(); }
};

}  // namespace engine
