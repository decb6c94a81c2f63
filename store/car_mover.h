// CarMover: drives a street car along its route, point to point, and removes it at the end.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class CarMover : public engine::Behaviour {
 public:
  float moveSpeed = 5;
  std::vector<engine::Ref<engine::GameObject>> pathPoints;
  int currentIndex = 0;
  std::function<void()> onComplete;

  void ReadFields(engine::FieldReader& f) override;
  void InitializePath(std::vector<engine::Ref<engine::GameObject>> route, std::function<void()> done);
  void Update() override;
};

}  // namespace game
