// The tutorial's look-ups of the store's buttons, delivered boxes and placed items, and its quest
// card on the HUD: each goes to the panel or manager that owns the object.
#pragma once
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The store card or sub-category button for (category name, sub-category id[, card index]).
engine::GameObject* FindTutorialStoreButton(const std::vector<std::string>& ids);
// The first delivered box (outline lit) or placed item of (category name, sub-category id[, item id]).
engine::Transform* FindTutorialDeliveredBox(const std::vector<std::string>& ids);
engine::Transform* FindTutorialPlacedItem(const std::vector<std::string>& ids);
void ShowTutorialQuestCard(const std::string& instruction, const std::string& heading, bool onTop);
void RemoveTutorialQuestCard();

}  // namespace game
