// Image fields and the clamped fill amount.
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"

namespace engine {

REGISTER_COMPONENT(Image);

void Image::ReadFields(FieldReader& f) {
  Graphic::ReadFields(f);
  float amount = fillAmount_;
  f("sprite", sprite)("imageType", type)("fillMethod", fillMethod)("fillOrigin", fillOrigin);
  f("fillClockwise", fillClockwise)("preserveAspect", preserveAspect)("fillAmount", amount);
  SetFillAmount(amount);
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f); }

}  // namespace engine
