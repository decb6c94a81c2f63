// The tutorial's look-up of the store's buttons and its quest card on the HUD, which arrive with
// the office computer's shop and the HUD's panels.
#pragma once
#include <string>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// The store card or sub-category button for (category name, sub-category id[, card index]).
engine::GameObject* FindTutorialStoreButton(const std::vector<std::string>& ids);
void ShowTutorialQuestCard(const std::string& instruction, const std::string& heading, bool onTop);
void RemoveTutorialQuestCard();

}  // namespace game
