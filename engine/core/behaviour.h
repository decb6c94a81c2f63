// Behaviour: base of every component, with the lifecycle, routines and delayed calls.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class FieldReader;
class Collider;
struct Collision;

struct InvokeHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Behaviour : public Object {
 public:
  Behaviour() = default;
  ~Behaviour() override;

  GameObject* gameObject() const { return owner_; }
  Transform* transform() const { return transform_; }
  // The registered type name (or the C++ name when not registered).
  std::string TypeName() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return activeAndEnabled_; }
  // True once OnDestroy ran; the object is freed at the end of the frame.
  bool destroyed() const { return destroyed_; }

  // This component as a T (a class it derives from or an interface it implements), or nullptr.
  template <class T>
  T* As() {
    return type_ ? type_->Cast<T>(this) : dynamic_cast<T*>(this);
  }
  // Order of AddComponent calls over the run: an object's components are in this order.
  uint64_t componentOrder() const { return componentOrder_; }
  // Whether the class has an OnTriggerStay of its own (a class not named where it was added counts
  // as having one), so contacts need not call every component of both objects every step.
  bool hearsTriggerStay() const { return phases_ & kTriggerStayPhase; }
  // Grows whenever any component becomes active and enabled, stops being so, or is destroyed:
  // caches of what is live (the UI's layout order) compare it.
  static uint64_t StateVersion() { return stateVersion_; }

  // Authored fields from a scene or template file.
  virtual void ReadFields(FieldReader&) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

  // Runs the routine until its first wait, then each frame its wait allows. It ends when this
  // behaviour's object is deactivated or destroyed, or by StopRoutine.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Calls `fn` after `delay` seconds of scaled time (and then every `rate` seconds).
  InvokeHandle Invoke(std::function<void()> fn, float delay);
  InvokeHandle InvokeRepeating(std::function<void()> fn, float delay, float rate);
  void CancelInvoke(InvokeHandle handle);
  void CancelInvoke();
  bool IsInvoking() const;

 private:
  friend class Engine;
  friend class GameObject;
  friend class ComponentRegistry;
  void SyncState(bool objectActive);

  // Which per-frame steps a class overrides, told apart where the class is known (AddComponent
  // and the registry), so the frame loop visits only behaviours that do something in a step.
  // A class whose step cannot be named from here counts as overriding it.
  enum Phase : uint8_t {
    kUpdatePhase = 1,
    kLateUpdatePhase = 2,
    kFixedUpdatePhase = 4,
    kTriggerStayPhase = 8,
    kAllPhases = 15
  };
  template <class T>
  static constexpr uint8_t PhasesOf() {
    constexpr bool update = requires { requires std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>; };
    constexpr bool late = requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>; };
    constexpr bool fixed = requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>; };
    constexpr bool stay =
        requires { requires std::is_same_v<decltype(&T::OnTriggerStay), void (Behaviour::*)(Collider*)>; };
    return static_cast<uint8_t>((update ? 0 : kUpdatePhase) | (late ? 0 : kLateUpdatePhase) |
                                (fixed ? 0 : kFixedUpdatePhase) | (stay ? 0 : kTriggerStayPhase));
  }

  GameObject* owner_ = nullptr;
  Transform* transform_ = nullptr;  // the owner's, kept here so the hot accessor stays inline
  const char* typeName_ = nullptr;
  const ComponentType* type_ = nullptr;  // set when added to an object
  uint64_t componentOrder_ = 0;
  uint8_t phases_ = kAllPhases;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool activeAndEnabled_ = false;
  bool destroyed_ = false;
  static inline uint64_t stateVersion_ = 0;
};

}  // namespace engine
