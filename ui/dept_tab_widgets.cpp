// Building the department buttons and panels of the staff tabs.
#include "ui/dept_tab_widgets.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// Builds department buttons and panels from templates and finds their parts by child position, so
// the templates' child order is a contract: a button keeps its name text in child 0, a panel its
// list in child 0 and its empty note in child 1. ChildAt underlies these lookups; it answers
// nullptr for a null parent or an index out of range, so calls can be nested without checks
// between them.
engine::GameObject* ChildAt(engine::GameObject* o, int index) {
  if (!o || index < 0 || index >= o->transform().childCount()) return nullptr;
  return o->transform().GetChild(index)->gameObject();
}

void SetDeptButtonLook(engine::GameObject* button, const std::vector<engine::Sprite>& sprites,
                       const std::vector<engine::Color>& colors, size_t look) {
  if (!button) return;
  // A look past the end of the vector leaves the present sprite as it is: with one sprite given,
  // look 1 changes no image.
  if (auto* image = button->GetComponent<engine::Image>(); image && look < sprites.size()) image->sprite = sprites[look];
  if (engine::GameObject* label = ChildAt(button, 0))
    if (auto* text = label->GetComponent<engine::Text>(); text && look < colors.size()) text->color = colors[look];
}

engine::GameObject* MakeDeptButton(const engine::TemplateRef& templ, engine::GameObject* parent, const std::string& name,
                                   const std::string& label, const engine::Behaviour* owner, std::function<void()> onPress) {
  if (!templ) return nullptr;
  engine::GameObject* button = engine::Instantiate(templ.name, parent ? &parent->transform() : nullptr);
  if (!button) return nullptr;
  button->name = name;
  if (engine::GameObject* text = ChildAt(button, 0))
    if (auto* t = text->GetComponent<engine::Text>()) t->text = label;
  if (auto* b = button->GetComponent<engine::Button>()) b->onClick.Subscribe(owner, std::move(onPress));
  return button;
}

engine::GameObject* MakeDeptPanel(const engine::TemplateRef& templ, engine::GameObject* parent, const std::string& name) {
  if (!templ) return nullptr;
  engine::GameObject* panel = engine::Instantiate(templ.name, parent ? &parent->transform() : nullptr);
  if (panel) panel->name = name;
  return panel;
}

// List, viewport, content: a level that is absent gives nullptr, which the outer calls pass on.
engine::GameObject* DeptPanelEntries(engine::GameObject* panel) { return ChildAt(ChildAt(ChildAt(panel, 0), 0), 0); }

void ShowDeptPanelCount(engine::GameObject* panel, int count) {
  // The two conditions are opposites, so list and note are not shown together.
  if (engine::GameObject* list = ChildAt(panel, 0)) list->SetActive(count > 0);
  if (engine::GameObject* note = ChildAt(panel, 1)) note->SetActive(count <= 0);
}

}  // namespace game
