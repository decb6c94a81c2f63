// VisitorWalk: a visitor's walk on the navigation mesh toward one goal, and the watch that tells
// when it cannot get there (no complete path, or no progress for a while).
#pragma once
#include "core/stall_watch.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
}  // namespace engine

namespace game {

class VisitorWalk {
 public:
  static constexpr float kStallSeconds = StallWatch::kStallSeconds;

  // The visitor's own agent (speed set, switched off until the first walk) and animator.
  static void TakeAgentAndAnimator(engine::GameObject* visitor, engine::GameObject* root, float speed,
                                   engine::Ref<engine::NavMeshAgent>& agent, engine::Ref<engine::Animator>& anim);
  // Switches the agent on and sets its destination; false when the agent has none to go to.
  static bool SetDestination(engine::NavMeshAgent* agent, engine::Vec3 point);

  // Starts walking to `goal`; false when there is no complete path to it.
  bool Start(engine::NavMeshAgent* agent, engine::Vec3 from, engine::Vec3 goal);
  void Stop() { watch_.Stop(); }
  bool walking() const { return watch_.watching(); }
  // Called each frame with the visitor's position; true once the walk has stalled.
  bool Stalled(engine::Vec3 position, float dt);

 private:
  StallWatch watch_;
};

}  // namespace game
