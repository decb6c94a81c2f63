// Mask fields.
#include "engine/ui/mask.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/ui/canvas.h"

namespace engine {

// Requests a new draw list from the canvas above whenever the mask is enabled, disabled or changes
// its flag, since each alters what is drawn.
REGISTER_COMPONENT(Mask);

void Mask::ReadFields(FieldReader& f) { f("showMaskGraphic", showMaskGraphic); }

void Mask::MarkChanged() { Canvas::MarkDrawChangedAbove(gameObject()); }

void Mask::OnEnable() { MarkChanged(); }
void Mask::OnDisable() { MarkChanged(); }

}  // namespace engine
