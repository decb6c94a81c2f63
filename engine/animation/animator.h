// Animator: named parameters (float, int, bool, trigger) and named states entered with a
// cross-fade; the renderer may pose meshes from the current state, tests read it.
//
// States are authored by name; a state with a length moves on to its `next` state when it has
// played that long. Transitions fire on a trigger, from one state (or "*" for any) to another.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {

class Animator : public Behaviour {
 public:
  enum class ParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float floatValue = 0;
    int intValue = 0;
    bool boolValue = false;  // also a trigger's "set"
    void ReadFields(FieldReader& f);
  };
  struct State {
    std::string name;
    float length = 0;  // seconds; 0: plays until something else is played
    std::string next;
    void ReadFields(FieldReader& f);
  };
  struct Transition {
    std::string from = "*";
    std::string to;
    std::string trigger;
    float duration = 0.25f;
    void ReadFields(FieldReader& f);
  };

  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  std::string defaultState;  // empty: the first state
  float speed = 1;

  void ReadFields(FieldReader& f) override;
  void Awake() override;
  void Update() override;

  // Unknown state names are logged and ignored.
  void Play(const std::string& state);
  void CrossFade(const std::string& state, float duration);

  // Setting a parameter that was not authored adds it (and logs a warning on a type clash).
  void SetFloat(const std::string& name, float value);
  void SetInteger(const std::string& name, int value);
  void SetBool(const std::string& name, bool value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  float GetFloat(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  bool GetBool(const std::string& name) const;
  bool IsTriggerSet(const std::string& name) const;

  const std::string& currentState() const { return current_; }
  const std::string& previousState() const { return previous_; }
  // Seconds in the current state.
  float stateTime() const { return stateTime_; }
  bool IsInTransition() const { return fadeDuration_ > 0 && fadeTime_ < fadeDuration_; }
  // 0 at the start of a cross-fade, 1 when the current state has fully taken over.
  float transitionProgress() const;
  bool HasState(const std::string& name) const { return FindState(name) != nullptr; }

 private:
  Parameter* Find(const std::string& name, ParameterType type, bool create);
  const Parameter* Find(const std::string& name, ParameterType type) const;
  const State* FindState(const std::string& name) const;
  void Enter(const std::string& state, float fade);
  void FireTriggers();

  std::string current_;
  std::string previous_;
  float stateTime_ = 0;
  float fadeTime_ = 0;
  float fadeDuration_ = 0;
};

}  // namespace engine
