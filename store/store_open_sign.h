// StoreOpenSign: the tappable sign on the supermarket's counter that opens and closes the store,
// and the sign over its door that says which it is.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/graphics/text_mesh.h"
#include "premises/interactable_objects.h"

namespace game {

class StoreOpenSign : public engine::Behaviour, public InteractableObjects {
 public:
  engine::Ref<engine::TextMesh> signText;
  engine::Ref<engine::TextMesh> doorSignText;

  void ReadFields(engine::FieldReader& f) override;
  void Update() override;
  void OnHoverItems() override;
  void OnInteract() override;
  void TurnOffOutline() override {}
};

}  // namespace game
