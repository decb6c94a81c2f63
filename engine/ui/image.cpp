// Image fields and the clamped fill amount.
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"

namespace engine {

// Loading and later changes both set the fill amount through SetFillAmount, which keeps it within
// range and marks the content changed only when the stored value differs.
REGISTER_COMPONENT(Image);

void Image::ReadFields(FieldReader& f) {
  Graphic::ReadFields(f);
  float amount = fillAmount_;
  f("sprite", sprite);
  f("imageType", type);
  f("fillMethod", fillMethod);
  f("fillOrigin", fillOrigin);
  f("fillClockwise", fillClockwise);
  f("preserveAspect", preserveAspect);
  f("fillAmount", amount);
  SetFillAmount(amount);
}

void Image::SetFillAmount(float amount) {
  // NaN is caught first because std::clamp would let it through, and it would never equal the
  // stored value.
  const float clamped = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
  if (clamped == fillAmount_) return;
  fillAmount_ = clamped;
  MarkChanged();
}

}  // namespace engine
