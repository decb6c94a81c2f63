// InternetConnectivity: whether the game can reach the internet, asked before an offer that needs it.
#pragma once
#include "engine/core/behaviour.h"

namespace game {

class InternetConnectivity : public engine::Behaviour {
 public:
  static InternetConnectivity* instance;

  // The last probe's answer; a desktop without a probe object counts as connected.
  bool InterNetAvailable = true;

  void Awake() override;
  void OnDestroy() override;

  static bool Available() { return !instance || instance->InterNetAvailable; }
};

}  // namespace game
