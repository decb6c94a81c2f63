// MainMenu: the menu scene's screen; it runs the menu start-up and starts the game scene.
#pragma once
#include "engine/core/behaviour.h"

namespace game {

class MainMenu : public engine::Behaviour {
 public:
  static MainMenu* instance;

  void Awake() override;
  void OnDestroy() override;
  void Start() override;

  // The last step of the menu start-up.
  void InitializeMenu();
  void OnPressPlay();
};

}  // namespace game
