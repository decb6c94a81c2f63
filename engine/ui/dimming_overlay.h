// DimmingOverlay: darkens its rectangle except a see-through cut-out, and blocks touches there
// while letting touches inside the cut-out reach what lies beneath.
//
// It sits on an object with an Image (whose colour is the dimming colour). The cut-out is any
// element placed over the target; it only shapes the hole, so it is neither drawn nor touched.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/rect.h"

namespace engine {

class RectTransform;

class DimmingOverlay : public Behaviour {
 public:
  Ref<RectTransform> cutOut;

  void ReadFields(FieldReader& f) override;
  // Shown or hidden, it changes how its canvas's draw list draws it.
  void OnEnable() override;
  void OnDisable() override;

  // The hole in screen pixels, when the cut-out is set and active.
  bool HoleScreenRect(Rect& out) const;
  // The dimmed parts: the overlay's rectangle minus the hole, as up to four rectangles.
  std::vector<Rect> DimScreenRects() const;
  bool PassesThrough(Vec2 screenPoint) const;
  // Every overlay's cut-out (neither drawn nor touched).
  static std::vector<const GameObject*> ActiveCutOuts();
  static void ActiveCutOuts(std::vector<const GameObject*>& out);
};

}  // namespace engine
