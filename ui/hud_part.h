// HudPart: one concern of the game HUD, owned by the UIController hub and reachable through its own
// `instance`, so code that shows a message or a counter includes that part and not the whole hub.
#pragma once
#include "engine/core/routine.h"

namespace game {

class UIController;

template <class Part>
class HudPart {
 public:
  // Set while the hub that owns this part is the scene's HUD.
  static inline Part* instance = nullptr;

  explicit HudPart(UIController& owner) : hub(owner) {}
  HudPart(const HudPart&) = delete;
  HudPart& operator=(const HudPart&) = delete;

  void Claim() { instance = static_cast<Part*>(this); }
  void Release() {
    if (instance == this) instance = nullptr;
  }

 protected:
  ~HudPart() = default;
  // Runs the part's routines and delayed calls, so they end with the hub, and holds the other parts.
  UIController& hub;
};

}  // namespace game
