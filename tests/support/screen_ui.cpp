// Drawn labels and touch points from the UI's draw list and hit test.
#include "support/screen_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/script_runner_player.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace testing_support {

namespace {
// Cuts a rectangle to the part inside the screen, whose size is read at each call, so a label half
// over the edge is judged by what remains.
engine::Rect OnScreen(const engine::Rect& r) {
  return r.Intersect({0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});
}
// More than half a unit is needed both ways, so the sliver that clipping or rounding may leave
// counts as nothing.
bool HasArea(const engine::Rect& r) { return r.width > 0.5f && r.height > 0.5f; }
}  // namespace

std::string DrawnText(engine::Engine& engine, const engine::Text& label) {
  const engine::GameObject* object = label.gameObject();
  if (!object->activeInHierarchy() || !label.enabled()) return "";
  const engine::RectTransform* rect = engine::RectTransform::Of(*object);
  engine::Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
  if (!canvas) return "";
  for (const engine::UiDrawItem& item : engine::UiSystem::Of(engine).DrawList(*canvas)) {
    if (item.graphic != &label) continue;
    // The clip is applied only to an item marked as clipped; for the others the whole rectangle
    // counts.
    const engine::Rect shown = item.clipped ? item.rect.Intersect(item.clip) : item.rect;
    // The three alphas multiply, so several faint ones can hide a label together: 0.2 * 0.2 * 0.2
    // is 0.008, under the 0.01 limit.
    const bool visible = HasArea(OnScreen(shown)) && item.alpha * item.tint.a * label.color->a > 0.01f;
    return visible ? std::string(label.text) : "";
  }
  return "";
}

std::string DrawnText(engine::Engine&, const engine::TextMesh& text) {
  return text.gameObject()->activeInHierarchy() && text.enabled() ? text.text : "";
}

// An unknown name, or an object without a Text, reads as empty just as a hidden label does.
std::string DrawnText(engine::Engine& engine, const std::string& name) {
  engine::GameObject* object = engine::script_actions::FindTarget(engine, name);
  const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
  return text ? DrawnText(engine, *text) : "";
}

}  // namespace testing_support
