// DimmingOverlay's hole and dimmed pieces.
#include "engine/ui/dimming_overlay.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// HoleScreenRect decides whether there is a hole, and both DimScreenRects and PassesThrough rest
// on it. Without a hole the whole rectangle is dimmed and no point passes through. Rectangles are
// taken from the transforms on each call and not kept.
REGISTER_COMPONENT(DimmingOverlay);

void DimmingOverlay::ReadFields(FieldReader& f) { f("cutOut", cutOut); }

void DimmingOverlay::OnEnable() { Canvas::MarkDrawChangedAbove(gameObject()); }

void DimmingOverlay::OnDisable() { OnEnable(); }

bool DimmingOverlay::HoleScreenRect(Rect& out) const {
  RectTransform* hole = cutOut.get();
  if (!hole || !hole->gameObject()->activeInHierarchy()) return false;
  out = hole->screenRect();
  return true;
}

std::vector<Rect> DimmingOverlay::DimScreenRects() const {
  RectTransform* own = RectTransform::Of(*gameObject());
  if (!own) return {};
  Rect whole = own->screenRect();
  Rect hole;
  if (!HoleScreenRect(hole)) return {whole};
  // Clipped to the overlay, so a cut-out reaching past its edge does not stretch the pieces
  // outside it.
  hole = whole.Intersect(hole);
  // The pieces do not overlap, so no area is dimmed twice. For a 100 x 100 overlay with a hole
  // from (40, 40) to (60, 60), below and above are 100 x 40, left and right 40 x 20.
  std::vector<Rect> pieces = {
      Rect::MinMax(whole.min(), {whole.max().x, hole.min().y}),                 // below
      Rect::MinMax({whole.min().x, hole.max().y}, whole.max()),                 // above
      Rect::MinMax({whole.min().x, hole.min().y}, {hole.min().x, hole.max().y}),  // left
      Rect::MinMax({hole.max().x, hole.min().y}, {whole.max().x, hole.max().y}),  // right
  };
  // A hole touching an edge leaves an empty piece on that side.
  std::erase_if(pieces, [](const Rect& r) { return r.width <= 0 || r.height <= 0; });
  return pieces;
}

bool DimmingOverlay::PassesThrough(Vec2 screenPoint) const {
  Rect hole;
  return HoleScreenRect(hole) && hole.Contains(screenPoint);
}

std::vector<const GameObject*> DimmingOverlay::ActiveCutOuts() {
  std::vector<const GameObject*> out;
  ActiveCutOuts(out);
  return out;
}

void DimmingOverlay::ActiveCutOuts(std::vector<const GameObject*>& out) {
  // Cleared first, so a caller can reuse one vector.
  out.clear();
  // Hidden overlays too: a cut-out left on after its overlay only ever duplicates the target.
  Engine::Get().ForEachObjectOfType<DimmingOverlay>(
      [&](DimmingOverlay& overlay) {
        if (RectTransform* hole = overlay.cutOut.get()) out.push_back(hole->gameObject());
      },
      true);
}

}  // namespace engine
