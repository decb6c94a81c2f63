// The tutorial's look-ups and quest card, routed to the store panel, the box deliveries, the
// bought-item registry and the HUD's card as each joins the game.
#include "ui/tutorial_hud_links.h"

namespace game {

// The store panel, deliveries and bought-item registry are not in the scene yet, so nothing is
// found and the step shows without that target, as for any target that is missing.
engine::GameObject* FindTutorialStoreButton(const std::vector<std::string>&) { return nullptr; }
engine::Transform* FindTutorialDeliveredBox(const std::vector<std::string>&) { return nullptr; }
engine::Transform* FindTutorialPlacedItem(const std::vector<std::string>&) { return nullptr; }

void ShowTutorialQuestCard(const std::string&, const std::string&, bool) {}
void RemoveTutorialQuestCard() {}

}  // namespace game
