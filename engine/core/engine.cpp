// The frame loop, object lifetime and scene switching.
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/background_writer.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/scene_loader.h"

namespace engine {

// Drives a running game from one Frame call to the next: clock, behaviour callbacks, delayed
// calls, routines, destruction and scene changes, in a fixed order. objects_ owns the objects and
// each object owns its components, while the other lists hold plain pointers or ids. So a destroy
// request only queues, and ProcessDestroys later runs the callbacks, clears those pointers and
// frees the memory. Activation flows from SyncActivation down the tree through SyncTree, and waits
// while a construction is open.
Engine* Engine::current_ = nullptr;


Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  assert(!current_ && "one engine at a time");
  current_ = this;
  // The paths must be set before Prefs::Load, since preferences live under the persistent path. An
  // empty option leaves the path as Paths already has it.
  if (!options_.persistentDataPath.empty()) Paths::SetPersistentDataPath(options_.persistentDataPath);
  if (!options_.readOnlyDataPath.empty()) Paths::SetReadOnlyDataPath(options_.readOnlyDataPath);
  if (options_.seeded) Random::InitState(options_.seed);
  Prefs::Load();
  templates_ = std::make_unique<Templates>();
}

// The order matters: OnDisable and OnDestroy run while the subsystems still exist to hear
// OnObjectDestroyed, preferences are flushed after those callbacks have had their chance to change
// them, and current_ is cleared last so that Get() works throughout.
Engine::~Engine() {
  routines_.Clear();
  for (auto& o : objects_) MarkDestroy(o.get());
  ProcessDestroys();
  subsystems_.clear();
  Prefs::FlushIfDirty();
  BackgroundWriter::WaitAll();
  MainThread::Clear();
  current_ = nullptr;
}

Engine& Engine::Get() {
  assert(current_ && "no engine is running");
  return *current_;
}

void Engine::LogBehaviourException(Behaviour* b, const char* what, const char* message) {
  const std::string owner = b && b->gameObject() ? b->gameObject()->name : "?";
  log::Error("{}.{} on '{}' threw: {}", b ? b->TypeName() : "?", what, owner, message);
}

template <class F>
void Engine::ForEachIn(const std::vector<Behaviour*>& list, F&& fn) {
  // Index loop: behaviours added meanwhile join at the end and are seen this pass.
  for (size_t i = 0; i < list.size(); ++i) {
    // The pointer is copied out because a callback may grow the list and move its storage.
    // Destroyed behaviours can stay listed until ForgetDestroyedBehaviours, hence the test.
    Behaviour* b = list[i];
    if (!b->destroyed_) fn(b);
  }
}

void Engine::Frame(double realDeltaSeconds) {
  Time& t = time_;
  t.unscaledDelta_ = std::max(0.0, realDeltaSeconds);
  t.unscaledTime_ += t.unscaledDelta_;
  // The cap applies before the scale, and to the scaled clock alone. With a maximum of 0.1 and a
  // scale of 0.5, a 0.3 s hitch adds 0.3 to unscaledTime_ but 0.05 to time_.
  t.delta_ = std::min<double>(t.unscaledDelta_, t.maximumDeltaTime) * t.timeScale_;
  t.time_ += t.delta_;
  ++t.frameCount_;

  MainThread::Drain();
  ForEachSubsystem([&](Subsystem& s) { s.BeginFrame(); });

  RunPendingStarts();
  t.fixedAccumulator_ += t.delta_;
  const double step = t.fixedDeltaTime_;
  int steps = 0;
  // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 is carried over. The 1e-9
  // lets a step run when rounding leaves the sum a hair short. The cap of 8 keeps a slow frame
  // from causing ever more steps in the next.
  while (t.fixedAccumulator_ + 1e-9 >= step && steps < 8) {
    t.fixedAccumulator_ -= step;
    t.fixedTime_ += step;
    t.inFixedStep_ = true;
    ForEachIn(fixedUpdaters_, [](Behaviour* b) {
      // A behaviour added during this pass is visited too, but its Start has not run yet, so
      // started_ holds it back until RunPendingStarts.
      if (b->activeAndEnabled_ && b->started_) SafeCall(b, "FixedUpdate", [b] { b->FixedUpdate(); });
    });
    ForEachSubsystem([&](Subsystem& s) { s.FixedStep(static_cast<float>(step)); });
    t.inFixedStep_ = false;
    ++steps;
  }
  // At the cap, at most one step of backlog is kept. A delta of 0.3 with a step of 0.02 uses 0.16
  // in eight steps, and the 0.14 left is cut to 0.02.
  if (steps == 8) t.fixedAccumulator_ = std::min(t.fixedAccumulator_, step);
  // The fixed clock skips the time dropped above. If both clocks stood at 1.00 in that example,
  // time_ is now 1.30 and fixedTime_ 1.16, which is raised to 1.28.
  t.fixedTime_ = std::max(t.fixedTime_, t.time_ - step);

  // Runs a second time for behaviours that the fixed steps created, so their Start comes before
  // their first Update in this frame.
  RunPendingStarts();
  ForEachIn(updaters_, [](Behaviour* b) {
    if (b->activeAndEnabled_ && b->started_) SafeCall(b, "Update", [b] { b->Update(); });
  });
  RunInvokes();
  routines_.RunFramePhase();
  ForEachSubsystem([&](Subsystem& s) { s.AfterUpdate(); });
  ForEachIn(lateUpdaters_, [](Behaviour* b) {
    if (b->activeAndEnabled_ && b->started_) SafeCall(b, "LateUpdate", [b] { b->LateUpdate(); });
  });
  ForEachSubsystem([&](Subsystem& s) { s.AfterLateUpdate(); });
  routines_.RunEndOfFramePhase();

  // Entries hold ids, so an object freed before its time gives null here instead of a stale
  // pointer. The due time is on the scaled clock, which stands still at a time scale of zero.
  for (auto& d : delayedDestroys_) {
    if (d.due <= t.time_)
      if (auto* o = static_cast<GameObject*>(ObjectRegistry::Get(d.object))) Destroy(o);
  }
  std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) { return d.due <= t.time_ || !ObjectRegistry::Get(d.object); });
  ProcessDestroys();
  // The request is reset before the switch, so a LoadScene made by a callback during the switch is
  // kept for the next frame.
  if (pendingScene_ >= 0) SwitchScene(std::exchange(pendingScene_, -1));
  Prefs::FlushIfDirty();
}

// Works in batches until the queue is empty, so a behaviour queued by another's Start gets its own
// Start in the same call.
void Engine::RunPendingStarts() {
  while (!pendingStarts_.empty()) {
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (Behaviour* b : batch) {
      if (b->destroyed_) continue;
      // Cleared even when Start is not run, so that a behaviour that is inactive now can be queued
      // again later.
      b->startQueued_ = false;
      if (b->started_ || !b->activeAndEnabled_) continue;
      // Set before the call: a Start that throws is logged and not repeated, and the behaviour
      // still receives its updates.
      b->started_ = true;
      SafeCall(b, "Start", [b] { b->Start(); });
    }
  }
}

void Engine::QueueStart(Behaviour* b) {
  if (b->startQueued_ || b->started_) return;
  b->startQueued_ = true;
  pendingStarts_.push_back(b);
}

void Engine::RunInvokes() {
  // Calls added during the pass lie beyond this count and wait for the next frame. Entries are
  // reached by index, as a push may move the storage, and are erased only after the loop so that
  // indexes hold.
  const size_t count = invokes_.size();
  for (size_t i = 0; i < count; ++i) {
    if (invokes_[i].cancelled) continue;
    // Only the owner's existence is tested, so a disabled behaviour still gets its delayed calls.
    if (!ObjectRegistry::Get(invokes_[i].owner)) {
      invokes_[i].cancelled = true;
      continue;
    }
    if (invokes_[i].due > time_.time_) continue;
    auto fn = invokes_[i].fn;  // the list may grow during the call
    // The entry is settled before the call, so a function that cancels itself stays cancelled.
    // Repeats keep to their grid: due 1.00 at rate 0.1, run at 1.03, comes due next at 1.10 and
    // not 1.13. Each entry runs at most once per pass.
    if (invokes_[i].rate < 0)
      invokes_[i].cancelled = true;
    else
      invokes_[i].due += invokes_[i].rate;
    auto* owner = static_cast<Behaviour*>(ObjectRegistry::Get(invokes_[i].owner));
    SafeCall(owner, "Invoke", fn);
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

InvokeHandle Engine::AddInvoke(Behaviour* owner, std::function<void()> fn, float delay, float rate) {
  // A repeating call faster than the frame would pile up; once per frame at most.
  if (rate >= 0) rate = std::max(rate, 1e-4f);
  // Ids start at 1, which leaves 0 free to mean every call of the owner in CancelInvokes. A
  // negative rate marks a single call, and a negative delay counts as zero.
  const uint64_t id = nextInvokeId_++;
  invokes_.push_back({id, owner->Id(), std::move(fn), time_.time_ + std::max(0.0f, delay), rate});
  return InvokeHandle{id};
}

void Engine::CancelInvokes(const Behaviour* owner, uint64_t id) {
  // Entries are marked and not erased, because this may be called from a function that RunInvokes
  // is running.
  for (auto& e : invokes_)
    if (e.owner == owner->Id() && (id == 0 || e.id == id)) e.cancelled = true;
}

bool Engine::HasInvokes(const Behaviour* owner) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const InvokeEntry& e) { return !e.cancelled && e.owner == owner->Id(); });
}

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  auto object = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = object.get();
  objects_.push_back(std::move(object));
  if (parent) {
    raw->transform_.SetParent(parent, false);
    // DontDestroyOnLoad marks only the children present when it is called, so later ones take the
    // flag from their parent here.
    raw->persistent_ = parent->gameObject()->persistent_;
  }
  if (!constructing()) SyncActivation(raw);
  return raw;
}

// Enters the component in the lists of the phases it uses and in the type index before SyncState,
// so it is already registered when its first callbacks run. During construction the sync is left
// to EndConstruction.
void Engine::OnComponentAdded(Behaviour* c) {
  behaviours_.push_back(c);
  if (c->phases_ & Behaviour::kUpdatePhase) updaters_.push_back(c);
  if (c->phases_ & Behaviour::kLateUpdatePhase) lateUpdaters_.push_back(c);
  if (c->phases_ & Behaviour::kFixedUpdatePhase) fixedUpdaters_.push_back(c);
  index_.Add(c);
  if (!constructing()) c->SyncState(c->owner_->activeInHierarchy_);
}

void Engine::EndConstruction(const std::vector<GameObject*>& roots) {
  assert(constructionDepth_ > 0);
  // Roots given to an inner call are ignored, so the outermost caller must pass roots that cover
  // everything built in between.
  if (--constructionDepth_ > 0) return;
  for (GameObject* root : roots) SyncActivation(root);
}

void Engine::SyncActivation(GameObject* object) {
  if (constructing()) return;
  const Transform* parent = object->transform_.parent();
  // An object without a parent counts as having an active one.
  SyncTree(object, parent ? parent->gameObject()->activeInHierarchy_ : true);
}

void Engine::SyncTree(GameObject* object, bool parentActive) {
  const bool active = parentActive && object->activeSelf_;
  object->activeInHierarchy_ = active;
  // By index, since a callback may add a component to this object during the loop.
  for (size_t i = 0; i < object->components_.size(); ++i) {
    object->components_[i]->SyncState(active);
    if (object->activeInHierarchy_ != active) return;  // a callback changed the state; its own sync ran
  }
  // A copy, because callbacks in a child may reparent objects and change the original list.
  auto children = object->transform_.children();
  for (Transform* child : children) SyncTree(child->gameObject(), object->activeInHierarchy_);
}

void Engine::Destroy(GameObject* object, float delay) {
  if (!object) return;
  if (delay > 0) {
    delayedDestroys_.push_back({object->Id(), time_.time_ + delay});
    return;
  }
  // The flag keeps an object from being queued twice, and also hides it at once from the Find
  // methods, although it lives until ProcessDestroys.
  if (object->destroyPending_) return;
  object->destroyPending_ = true;
  pendingDestroy_.push_back(object);
}

// Only queues: the component keeps getting its callbacks until ProcessDestroys reaches it.
void Engine::Destroy(Behaviour* component) {
  if (!component || component->destroyed_) return;
  pendingComponentDestroy_.push_back(component);
}

void Engine::MarkDestroy(GameObject* object) {
  if (!object->destroyPending_) {
    object->destroyPending_ = true;
    pendingDestroy_.push_back(object);
  }
}

// Repeats until both queues are empty, since OnDisable and OnDestroy may destroy more. Single
// components go first, then whole objects.
void Engine::ProcessDestroys() {
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    auto components = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (Behaviour* c : components) {
      if (c->destroyed_) continue;
      if (c->activeAndEnabled_) {
        c->activeAndEnabled_ = false;
        SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
      }
      if (c->awoken_) SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
      MarkComponentDestroyed(c);
    }
    // The plain pointers must go before the erase below frees the components they point to.
    ForgetDestroyedBehaviours();
    index_.Sweep();
    for (Behaviour* c : components) {
      auto& list = c->owner_->components_;
      std::erase_if(list, [c](const std::unique_ptr<Behaviour>& p) { return p.get() == c; });
    }

    // Whole subtrees go: collect descendants of every pending root.
    auto roots = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    std::vector<GameObject*> doomed;
    std::function<void(GameObject*)> collect = [&](GameObject* o) {
      // destroyPending_ hides the descendants from searches as well, while freeing_ tells this
      // batch from objects that callbacks queue later.
      o->destroyPending_ = true;
      o->freeing_ = true;
      doomed.push_back(o);
      for (Transform* child : o->transform_.children()) collect(child->gameObject());
    };
    // A root below another pending root is collected with it.
    auto underPendingRoot = [](const GameObject* o) {
      for (const Transform* t = o->transform_.parent(); t; t = t->parent())
        if (t->gameObject()->destroyPending_) return true;
      return false;
    };
    // If a child and its parent are both queued, the child is skipped and collected once, through
    // the parent.
    for (GameObject* root : roots)
      if (!underPendingRoot(root)) collect(root);
    // OnDisable runs across the whole batch before any OnDestroy, and nothing is freed in between,
    // so callbacks can still reach other objects of the batch.
    for (GameObject* o : doomed) {
      for (auto& c : o->components_) {
        Behaviour* b = c.get();
        if (b->destroyed_) continue;
        if (b->activeAndEnabled_) {
          b->activeAndEnabled_ = false;
          SafeCall(b, "OnDisable", [b] { b->OnDisable(); });
        }
      }
    }
    for (GameObject* o : doomed) {
      for (auto& c : o->components_) {
        Behaviour* b = c.get();
        if (b->destroyed_) continue;
        if (b->awoken_) SafeCall(b, "OnDestroy", [b] { b->OnDestroy(); });
        MarkComponentDestroyed(b);
      }
      ForEachSubsystem([&](Subsystem& s) { s.OnObjectDestroyed(*o); });
    }
    ForgetDestroyedBehaviours();
    index_.Sweep();
    // A parent that outlives this batch (even one a callback just destroyed) lets go of its child.
    for (GameObject* o : doomed) {
      if (o->transform_.parent_ && !o->transform_.parent_->gameObject()->freeing_)
        o->transform_.SetParent(nullptr, true);
    }
    // Free the doomed objects; their Transform destructors must not walk freed parents.
    for (GameObject* o : doomed) {
      o->transform_.parent_ = nullptr;
      o->transform_.children_.clear();
    }
    // Only this batch: an object destroyed by a callback above goes in the next, with its callbacks.
    // What those callbacks queued inside this batch is gone with it.
    std::erase_if(pendingDestroy_, [](const GameObject* o) { return o->freeing_; });
    std::erase_if(pendingComponentDestroy_, [](const Behaviour* c) { return c->owner_->freeing_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->freeing_; });
  }
}

// Every list that holds behaviours by pointer lets go before the behaviours are freed.
void Engine::ForgetDestroyedBehaviours() {
  // pendingStarts_ is included because a behaviour can be destroyed before its Start has run.
  for (auto* list : {&behaviours_, &updaters_, &lateUpdaters_, &fixedUpdaters_, &pendingStarts_})
    std::erase_if(*list, [](Behaviour* b) { return b->destroyed_; });
}

void Engine::MarkComponentDestroyed(Behaviour* b) {
  b->destroyed_ = true;
  ++Behaviour::stateVersion_;
  routines_.StopAll(b);
  index_.Remove(b);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Marks the whole tree from its root, even when given a child, because SwitchScene looks at the
  // flag on roots.
  Transform* root = object->transform_.root();
  std::function<void(Transform*)> mark = [&](Transform* t) {
    t->gameObject()->persistent_ = true;
    for (Transform* c : t->children()) mark(c);
  };
  mark(root);
}

GameObject* Engine::Instantiate(const std::string& templateName, Vec3 position, Quat rotation, Transform* parent) {
  GameObject* object = templates_->Build(templateName, parent, &position, &rotation);
  return object;
}

GameObject* Engine::Instantiate(const std::string& templateName, Transform* parent) {
  return templates_->Build(templateName, parent, nullptr, nullptr);
}

GameObject* Engine::Find(std::string_view name) const {
  // Scans in creation order, so the oldest match wins when names repeat.
  for (auto& o : objects_)
    if (!o->destroyPending_ && o->activeInHierarchy_ && o->name == name) return o.get();
  return nullptr;
}

GameObject* Engine::FindIncludingInactive(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyPending_ && o->name == name) return o.get();
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (!o->destroyPending_ && o->activeInHierarchy_ && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroyPending_ && o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
  return out;
}

// Only records the index: the last request in a frame wins, and a negative one means no change.
void Engine::LoadScene(int index) { pendingScene_ = index; }

void Engine::SwitchScene(int index) {
  for (auto& o : objects_)
    if (!o->persistent_ && !o->transform_.parent()) MarkDestroy(o.get());
  ProcessDestroys();
  LoadSceneNow(index);
}

bool Engine::LoadSceneNow(int index) {
  const bool ok = LoadSceneFile(*this, index);
  // A failed load leaves sceneIndex_ unchanged and notifies no one. On success the subsystems hear
  // of the scene before the sceneLoaded handlers do.
  if (ok) {
    sceneIndex_ = index;
    ForEachSubsystem([&](Subsystem& s) { s.OnSceneLoaded(index); });
    sceneLoaded.Invoke(index);
  }
  return ok;
}

void Engine::ApplicationPause(bool paused) {
  ForEachBehaviour([paused](Behaviour* b) {
    // Tests the object and not the component's own enabled state, so a disabled behaviour on an
    // active object is told too.
    if (b->awoken_ && b->owner_->activeInHierarchy_)
      SafeCall(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
  });
  if (!paused) return;
  Prefs::FlushIfDirty();
  // The system may end a paused application at any moment: what was queued must reach the disk,
  // but a stalled disk must not hold the pause for ever either.
  if (!BackgroundWriter::WaitAll(pauseWriteBound)) {
    log::Warning("Saving on pause took longer than {} ms; the writes go on in the background",
                 pauseWriteBound.count());
  }
}

void Engine::ApplicationQuit() {
  ForEachBehaviour([](Behaviour* b) {
    if (b->awoken_ && b->owner_->activeInHierarchy_) SafeCall(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
  });
  Prefs::FlushIfDirty();
  // Unlike a pause, quitting waits without a bound, after the callbacks and the flush have queued
  // their last writes.
  BackgroundWriter::WaitAll();
  quitRequested_ = true;
}

void Engine::RequestQuit(int exitCode) {
  exitCode_ = exitCode;
  quitRequested_ = true;
}

// The returned pointer is not owning and stays valid as the list grows, until the engine is
// destroyed. Subsystems are called in the order they were added.
Subsystem* Engine::AddSubsystem(std::unique_ptr<Subsystem> subsystem) {
  subsystems_.push_back(std::move(subsystem));
  return subsystems_.back().get();
}

}  // namespace engine
