// The tutorial's store button look-up and quest card, routed to the HUD as its panels join the game.
#include "ui/tutorial_hud_links.h"

namespace game {

// The store panel is not in the scene yet, so nothing is found and the step shows without that
// target, as for any target that is missing.
engine::GameObject* FindTutorialStoreButton(const std::vector<std::string>&) { return nullptr; }

void ShowTutorialQuestCard(const std::string&, const std::string&, bool) {}
void RemoveTutorialQuestCard() {}

}  // namespace game
