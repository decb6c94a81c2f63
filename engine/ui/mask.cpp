// Mask fields.
#include "engine/ui/mask.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/ui/canvas.h"

namespace engine {

REGISTER_COMPONENT(Mask);

void Mask::ReadFields(FieldReader& f) { f("showMaskGraphic", showMaskGraphic); }

void Mask::MarkChanged() {
  if (!gameObject()) return;
  if (Canvas* canvas = Canvas::RootAbove(*gameObject())) canvas->MarkDrawChanged();
}

void Mask::OnEnable() { MarkChanged(); }
void Mask::OnDisable() { MarkChanged(); }

}  // namespace engine
