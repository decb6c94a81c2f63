// Behaviour lifecycle state, routines and delayed calls.
#include "engine/core/behaviour.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

// Moves a component through its lifecycle and hands its routines and delayed calls to the current
// Engine. SetEnabled records the flag, then SyncState compares the wanted state with the one last
// reported and runs the hooks for the difference, with Awake once and before OnEnable. Routines
// and delayed calls are registered under the behaviour's own pointer, so StopAllRoutines and
// CancelInvoke can find them by it.
Behaviour::~Behaviour() = default;

std::string Behaviour::TypeName() const {
  if (typeName_) return typeName_;
  int status = 0;
  // The demangler returns a malloc'd buffer, so the text is copied into `name` before the free; on
  // failure the mangled name is used.
  char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(*this).name();
  std::free(demangled);
  return name;
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // While the engine is constructing only the flag changes; the next SyncState reads it.
  if (owner_ && Engine::Current() && !Engine::Get().constructing()) SyncState(owner_->activeInHierarchy());
}

void Behaviour::SyncState(bool objectActive) {
  if (destroyed_) return;
  Engine& engine = Engine::Get();
  if (objectActive && !awoken_) {
    awoken_ = true;
    Engine::SafeCall(this, "Awake", [this] { Awake(); });
    if (destroyed_) return;
    objectActive = owner_->activeInHierarchy();  // Awake may have deactivated its object
  }
  const bool want = objectActive && enabled_ && !owner_->IsDestroyPending();
  if (want && !activeAndEnabled_) {
    // The flag changes before the hook runs, so a SetEnabled(false) inside OnEnable finds an
    // active component and runs OnDisable.
    activeAndEnabled_ = true;
    ++stateVersion_;
    Engine::SafeCall(this, "OnEnable", [this] { OnEnable(); });
    if (!started_) engine.QueueStart(this);
  } else if (!want && activeAndEnabled_) {
    activeAndEnabled_ = false;
    ++stateVersion_;
    Engine::SafeCall(this, "OnDisable", [this] { OnDisable(); });
  }
  // Disabling the component alone leaves its routines running; an inactive object stops them.
  if (!objectActive) engine.routines().StopAll(this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  // A routine cannot start on an inactive object, as on the platform this engine stands in for.
  if (!owner_ || !owner_->activeInHierarchy() || destroyed_) return {};
  return Engine::Get().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { Engine::Get().routines().Stop(handle); }
void Behaviour::StopAllRoutines() { Engine::Get().routines().StopAll(this); }

InvokeHandle Behaviour::Invoke(std::function<void()> fn, float delay) {
  return Engine::Get().AddInvoke(this, std::move(fn), delay, -1);
}

InvokeHandle Behaviour::InvokeRepeating(std::function<void()> fn, float delay, float rate) {
  return Engine::Get().AddInvoke(this, std::move(fn), delay, rate);
}

void Behaviour::CancelInvoke(InvokeHandle handle) {
  if (handle) Engine::Get().CancelInvokes(this, handle.id);
}
void Behaviour::CancelInvoke() { Engine::Get().CancelInvokes(this); }
bool Behaviour::IsInvoking() const { return Engine::Get().HasInvokes(this); }

}  // namespace engine
