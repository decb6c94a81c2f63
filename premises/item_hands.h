// The checks every tappable item shares: whether the player's hands are empty (no item, no
// tool), and switching an object's outline highlight when it has one.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

bool HandsAreEmpty();
void SetItemOutline(engine::GameObject* object, bool on);
// Hides the hover label (no name, no icon).
void HideHoverLabel();

}  // namespace game
