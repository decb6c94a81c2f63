// A visitor's walk toward one goal and its stall watch.
#include "bank/visitor_walk.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace game {

// Looks up a visitor's agent and animator, then pairs the agent's path with a stall watch, so a
// walk counts as under way only once a complete path was found.
void VisitorWalk::TakeAgentAndAnimator(engine::GameObject* visitor, engine::GameObject* root, float speed,
                                       engine::Ref<engine::NavMeshAgent>& agent, engine::Ref<engine::Animator>& anim) {
  agent = visitor->GetComponent<engine::NavMeshAgent>();
  anim = visitor->GetComponentInChildren<engine::Animator>();
  if (!anim && root) anim = root->GetComponentInChildren<engine::Animator>();
  // The animator is already looked up by now, so a visitor without an agent still gets one.
  if (!agent) return;
  agent->speed = speed;
  agent->SetEnabled(false);
}

bool VisitorWalk::SetDestination(engine::NavMeshAgent* agent, engine::Vec3 point) {
  if (!agent) return false;
  agent->SetEnabled(true);
  agent->isStopped = false;
  return agent->SetDestination(point);
}

bool VisitorWalk::Start(engine::NavMeshAgent* agent, engine::Vec3 from, engine::Vec3 goal) {
  // Stopped first, so a refused start does not leave the previous walk being watched.
  watch_.Stop();
  // A partial path is refused as well; the agent stays switched on after such a refusal.
  if (!SetDestination(agent, goal) || agent->pathStatus() != engine::NavMeshPathStatus::PathComplete) return false;
  watch_.Start(from, goal);
  return true;
}

bool VisitorWalk::Stalled(engine::Vec3 position, float dt) { return watch_.Stalled(position, dt); }

}  // namespace game
