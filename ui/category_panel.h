// CategoryPanel and StorePanelReference: a built shop category's button and panel, and those of its
// sub-categories by id.
#pragma once
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

struct StorePanelReference {
  engine::Ref<engine::GameObject> storeBtn;
  engine::Ref<engine::GameObject> storePanel;
};

struct CategoryPanel {
  StorePanelReference panelRefs;
  std::map<int, StorePanelReference> subPanelRefs;
};

}  // namespace game
