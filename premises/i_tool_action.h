// IToolAction: the action of a hand tool, pressed by the player or run by itself.
#pragma once

namespace game {

class IToolAction {
 public:
  virtual ~IToolAction() = default;
  virtual void PerformAction() = 0;
  virtual void AutoPerformAction() = 0;
};

}  // namespace game
