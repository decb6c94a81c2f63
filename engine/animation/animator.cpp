// Animator: parameters, states, trigger transitions and timed cross-fades.
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"

namespace engine {

// Runs a small state machine: a current state with its clock, parameters set by game code, and
// transitions fired by trigger parameters. Each Update advances the clocks by scaled time, lets at
// most one transition fire, and then moves a state that has run its length on to its next one.
// State changes go through Enter, which remembers the previous state and restarts the clocks, so
// transitionProgress can tell how far a cross-fade has come. Setters create a missing parameter,
// while getters leave the list alone and answer 0 or false.
REGISTER_COMPONENT(Animator);

void Animator::Parameter::ReadFields(FieldReader& f) {
  f("name", name)("type", type)("floatValue", floatValue)("intValue", intValue)("boolValue", boolValue);
}
void Animator::State::ReadFields(FieldReader& f) { f("name", name)("length", length)("next", next); }
void Animator::Transition::ReadFields(FieldReader& f) {
  f("from", from)("to", to)("trigger", trigger)("duration", duration);
}

void Animator::ReadFields(FieldReader& f) {
  f("parameters", parameters)("states", states)("transitions", transitions)("defaultState", defaultState);
  f("speed", speed);
}

void Animator::Awake() {
  std::string start = defaultState.empty() && !states.empty() ? states.front().name : defaultState;
  if (!start.empty()) Enter(start, 0);
}

void Animator::Update() {
  float dt = GameTime().deltaTime() * speed;
  stateTime_ += dt;
  fadeTime_ += dt;
  // Comes before the end-of-state check, so when both fall in one frame the transition wins: Enter
  // has put stateTime_ back to 0, and the length test then fails.
  FireTriggers();
  const State* state = FindState(current_);
  // A state with no length or no next one stays until a trigger or a call changes it. Time past
  // the end is dropped: a state of length 1 left at 1.03 starts its successor at 0.
  if (state && state->length > 0 && stateTime_ >= state->length && !state->next.empty()) Enter(state->next, 0);
}

void Animator::Play(const std::string& state) { CrossFade(state, 0); }

void Animator::CrossFade(const std::string& state, float duration) {
  if (!FindState(state)) {
    log::Warning("Animator on '{}': no state '{}'", gameObject()->name, state);
    return;
  }
  Enter(state, std::max(duration, 0.0f));
}

void Animator::Enter(const std::string& state, float fade) {
  previous_ = current_;
  current_ = state;
  stateTime_ = 0;
  fadeTime_ = 0;
  fadeDuration_ = fade;
}

float Animator::transitionProgress() const {
  // A fade of zero counts as finished, which also avoids dividing by zero. A time of 0.1 into a
  // fade of 0.4 gives 0.25.
  return fadeDuration_ > 0 ? std::clamp(fadeTime_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
}

void Animator::FireTriggers() {
  // Transitions are tried in list order and the first match ends the search, so other triggers
  // stay set for later frames.
  for (const Transition& t : transitions) {
    // A "*" matches whatever state is current, the target itself included, so such a transition
    // can restart the state it leads to.
    if (t.from != "*" && t.from != current_) continue;
    Parameter* trigger = Find(t.trigger, ParameterType::Trigger, false);
    if (!trigger || !trigger->boolValue) continue;
    trigger->boolValue = false;  // consumed
    CrossFade(t.to, t.duration);
    return;
  }
}

const Animator::State* Animator::FindState(const std::string& name) const {
  for (const State& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

// A name already held with another type gives null, and the setter then changes nothing. The
// pointer refers into the parameters vector, where a later push_back can move the elements, so it
// must be used at once and not kept.
Animator::Parameter* Animator::Find(const std::string& name, ParameterType type, bool create) {
  for (Parameter& p : parameters) {
    if (p.name != name) continue;
    if (p.type == type) return &p;
    log::Warning("Animator on '{}': parameter '{}' has another type", gameObject()->name, name);
    return nullptr;
  }
  if (!create) return nullptr;
  parameters.push_back({name, type});
  return &parameters.back();
}

// Used by the getters: a name held with another type is passed over without a warning and reads
// like a missing one.
const Animator::Parameter* Animator::Find(const std::string& name, ParameterType type) const {
  for (const Parameter& p : parameters)
    if (p.name == name && p.type == type) return &p;
  return nullptr;
}

void Animator::SetFloat(const std::string& name, float value) {
  if (Parameter* p = Find(name, ParameterType::Float, true)) p->floatValue = value;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (Parameter* p = Find(name, ParameterType::Int, true)) p->intValue = value;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (Parameter* p = Find(name, ParameterType::Bool, true)) p->boolValue = value;
}
void Animator::SetTrigger(const std::string& name) {
  if (Parameter* p = Find(name, ParameterType::Trigger, true)) p->boolValue = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (Parameter* p = Find(name, ParameterType::Trigger, true)) p->boolValue = false;
}

float Animator::GetFloat(const std::string& name) const {
  const Parameter* p = Find(name, ParameterType::Float);
  return p ? p->floatValue : 0;
}
int Animator::GetInteger(const std::string& name) const {
  const Parameter* p = Find(name, ParameterType::Int);
  return p ? p->intValue : 0;
}
bool Animator::GetBool(const std::string& name) const {
  const Parameter* p = Find(name, ParameterType::Bool);
  return p && p->boolValue;
}
bool Animator::IsTriggerSet(const std::string& name) const {
  const Parameter* p = Find(name, ParameterType::Trigger);
  return p && p->boolValue;
}

}  // namespace engine
