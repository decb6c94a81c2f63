// BoxClickPanel: the panel with the open-box button, shown while the player holds a delivered box.
// The controls canvas hands it over when it starts; the box, the vault's carried items and placing
// show and hide it from anywhere.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class BoxClickPanel {
 public:
  static void Set(engine::GameObject* panel);
  static void Hide();
  static void Show();
  static bool IsShown();
};

}  // namespace game
