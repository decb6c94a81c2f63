// Image: a sprite (or a plain colour) filling its rectangle, optionally only partly (fill amount).
#pragma once
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

  Tracked<Sprite, Graphic> sprite{this, {}};
  // Authored as "imageType" ("type" names the component in scene files).
  Tracked<Type, Graphic> type{this, Type::Simple};
  Tracked<FillMethod, Graphic> fillMethod{this, FillMethod::Radial360};
  Tracked<int, Graphic> fillOrigin{this, 0};
  Tracked<bool, Graphic> fillClockwise{this, true};
  Tracked<bool, Graphic> preserveAspect{this, false};

  void ReadFields(FieldReader& f) override;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; a NaN reads as 0.
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
