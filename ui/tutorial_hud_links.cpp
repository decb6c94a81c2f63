// The tutorial's look-ups and quest card, routed to the store panel, the box deliveries, the
// bought-item registry and the HUD's card as each joins the game.
#include "ui/tutorial_hud_links.h"

#include "engine/core/game_object.h"
#include "premises/box_manager.h"
#include "premises/items_saving_manager.h"

namespace game {

// The store panel is not in the scene yet, so nothing is found and the step shows without that
// target, as for any target that is missing.
engine::GameObject* FindTutorialStoreButton(const std::vector<std::string>&) { return nullptr; }

engine::Transform* FindTutorialDeliveredBox(const std::vector<std::string>& ids) {
  engine::GameObject* box = BoxManager::instance ? BoxManager::instance->GetBoxById(ids, true) : nullptr;
  return box ? &box->transform() : nullptr;
}

engine::Transform* FindTutorialPlacedItem(const std::vector<std::string>& ids) {
  return ItemsSavingManager::instance ? ItemsSavingManager::instance->GetItemById(ids) : nullptr;
}

void ShowTutorialQuestCard(const std::string&, const std::string&, bool) {}
void RemoveTutorialQuestCard() {}

}  // namespace game
