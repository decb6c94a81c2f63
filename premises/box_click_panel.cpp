// BoxClickPanel: the one panel, held by reference so a destroyed canvas leaves nothing dangling.
#include "premises/box_click_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

namespace {
engine::Ref<engine::GameObject>& Panel() {
  static engine::Ref<engine::GameObject> panel;
  return panel;
}
}  // namespace

void BoxClickPanel::Set(engine::GameObject* panel) { Panel() = panel; }

void BoxClickPanel::Hide() {
  if (Panel()) Panel()->SetActive(false);
}

void BoxClickPanel::Show() {
  if (Panel()) Panel()->SetActive(true);
}

bool BoxClickPanel::IsShown() { return Panel() && Panel()->activeSelf(); }

}  // namespace game
