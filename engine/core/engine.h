// Engine: owns the objects of the running scenes and drives one frame at a time.
//
// Frame order: main-thread tasks, subsystems' BeginFrame, Start of new behaviours, fixed steps
// (FixedUpdate, then subsystems' FixedStep), Update, delayed calls, routines, subsystems'
// AfterUpdate, LateUpdate, subsystems' AfterLateUpdate (drawing), end-of-frame routines,
// destruction of objects, a pending scene change, preferences flush.
#pragma once
#include <chrono>
#include <optional>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component_index.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/subsystem.h"
#include "engine/core/time.h"

namespace engine {

class Templates;

struct EngineOptions {
  std::string persistentDataPath;  // save files and preferences
  std::string readOnlyDataPath;    // installed assets/
  bool seeded = false;
  uint64_t seed = 0;
};

class Engine {
 public:
  static constexpr double kHeadlessStep = 1.0 / 60.0;
  // How long a pause waits for queued writes before letting the system have the application.
  static inline std::chrono::milliseconds pauseWriteBound{2000};
  // How long a frame may wait for the background writer where the game needs its writes on disk
  // before it goes on (leaving the scene after a save). Zero in play: no frame waits, later frames
  // only look whether the writer has caught up. Nothing: as long as the disk takes, for runs at a
  // fixed step, where no one watches the frames and the outcome must not depend on the disk's speed.
  static inline std::optional<std::chrono::milliseconds> frameWriteWaitBound{std::chrono::milliseconds(0)};

  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine; there is one at a time.
  static Engine& Get();
  static Engine* Current() { return current_; }

  void Frame(double realDeltaSeconds = kHeadlessStep);
  Time& time() { return time_; }
  const Time& time() const { return time_; }

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Frees the object and its children at the end of the frame (or after `delay` scaled seconds).
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Behaviour* component);
  // Keeps a top-level object (and its children) across scene loads.
  void DontDestroyOnLoad(GameObject* object);
  // Builds an authored template; nullptr (and a log line) when it is missing or malformed.
  GameObject* Instantiate(const std::string& templateName, Vec3 position, Quat rotation, Transform* parent = nullptr);
  GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);

  GameObject* Find(std::string_view name) const;
  GameObject* FindIncludingInactive(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // Answered from a per-type index in scene order: objects by creation, then their components.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& e : index_.Of<T>(objects_))
      if (Findable(*e.component->owner_, includeInactive)) return static_cast<T*>(e.as);
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& e : index_.Of<T>(objects_))
      if (Findable(*e.component->owner_, includeInactive)) out.push_back(static_cast<T*>(e.as));
    return out;
  }
  // Calls fn(T&) for each found component, without building a list.
  template <class T, class F>
  void ForEachObjectOfType(F&& fn, bool includeInactive = false) const {
    const auto& entries = index_.Of<T>(objects_);
    for (size_t i = 0; i < entries.size(); ++i)
      if (Findable(*entries[i].component->owner_, includeInactive)) fn(*static_cast<T*>(entries[i].as));
  }
  // Grows by one for every T added to the scene: equal figures mean no T came in between.
  template <class T>
  uint64_t ObjectsOfTypeAdded() const {
    return index_.AdditionsOf<T>(objects_);
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Scene by build index (0 menu, 1 game), loaded at the end of the frame.
  void LoadScene(int index);
  // Loads at once; false (and a log line) when the scene file is missing or malformed.
  bool LoadSceneNow(int index);
  int activeSceneIndex() const { return sceneIndex_; }
  Event<int> sceneLoaded;
  Templates& templates() { return *templates_; }

  // Pausing waits (with a bound) until every queued write is on disk.
  void ApplicationPause(bool paused);
  // Delivers OnApplicationQuit to every behaviour, writes changed preferences and waits until
  // every queued write is on disk.
  void ApplicationQuit();
  void RequestQuit(int exitCode = 0);
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }

  RoutineScheduler& routines() { return routines_; }

  Subsystem* AddSubsystem(std::unique_ptr<Subsystem> subsystem);
  template <class T>
  T* GetSubsystem() const {
    const size_t slot = ComponentType::Slot<T>();
    if (slot < subsystemCache_.size() && subsystemCache_[slot]) return static_cast<T*>(subsystemCache_[slot]);
    for (auto& s : subsystems_)
      if (auto* t = dynamic_cast<T*>(s.get())) {
        if (slot >= subsystemCache_.size()) subsystemCache_.resize(slot + 1, nullptr);
        subsystemCache_[slot] = t;
        return t;
      }
    return nullptr;
  }

  // Construction: while objects are being built from data their lifecycle waits; the outermost
  // EndConstruction brings the given roots to life (Awake, OnEnable) once all fields are set.
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction(const std::vector<GameObject*>& roots);
  bool constructing() const { return constructionDepth_ > 0; }

  // Internal: used by GameObject and Behaviour.
  void SyncActivation(GameObject* object);
  void OnComponentAdded(Behaviour* component);
  void QueueStart(Behaviour* component);
  InvokeHandle AddInvoke(Behaviour* owner, std::function<void()> fn, float delay, float rate);
  void CancelInvokes(const Behaviour* owner, uint64_t id = 0);
  bool HasInvokes(const Behaviour* owner) const;
  // Runs a behaviour's callback, logging an exception instead of letting it end the frame.
  template <class F>
  static void SafeCall(Behaviour* b, const char* what, F&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      LogBehaviourException(b, what, e.what());
    } catch (...) {
      LogBehaviourException(b, what, "unknown exception");
    }
  }

 private:
  struct InvokeEntry {
    uint64_t id;
    ObjectId owner;
    std::function<void()> fn;
    double due;
    float rate;  // < 0: once
    bool cancelled = false;
  };
  struct DelayedDestroy {
    ObjectId object;
    double due;
  };
  static void LogBehaviourException(Behaviour* b, const char* what, const char* message);
  static bool Findable(const GameObject& o, bool includeInactive) {
    return !o.destroyPending_ && (includeInactive || o.activeInHierarchy_);
  }
  void MarkComponentDestroyed(Behaviour* b);
  void ForgetDestroyedBehaviours();
  void SyncTree(GameObject* object, bool parentActive);
  void RunPendingStarts();
  void RunInvokes();
  void ProcessDestroys();
  void MarkDestroy(GameObject* object);
  void SwitchScene(int index);
  template <class F>
  void ForEachBehaviour(F&& fn) { ForEachIn(behaviours_, fn); }
  template <class F>
  void ForEachIn(const std::vector<Behaviour*>& list, F&& fn);
  // By index: a callback may add a subsystem (the first canvas of a scene adds the UI's).
  template <class F>
  void ForEachSubsystem(F&& fn) {
    for (size_t i = 0; i < subsystems_.size(); ++i) fn(*subsystems_[i]);
  }

  static Engine* current_;
  EngineOptions options_;
  Time time_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  mutable ComponentIndex index_;
  mutable std::vector<void*> subsystemCache_;  // by type slot; found ones only (subsystems are never removed)
  std::vector<Behaviour*> behaviours_;  // creation order; freed ones are removed at frame end
  // The behaviours with an Update, LateUpdate or FixedUpdate of their own, in creation order.
  std::vector<Behaviour*> updaters_, lateUpdaters_, fixedUpdaters_;
  std::vector<Behaviour*> pendingStarts_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Behaviour*> pendingComponentDestroy_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<InvokeEntry> invokes_;
  uint64_t nextInvokeId_ = 1;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::unique_ptr<Templates> templates_;
  int constructionDepth_ = 0;
  int sceneIndex_ = -1;
  int pendingScene_ = -1;
  bool quitRequested_ = false;
  int exitCode_ = 0;
};

// Shorthands for game code.
inline GameObject* Instantiate(const std::string& name, Vec3 position, Quat rotation, Transform* parent = nullptr) {
  return Engine::Get().Instantiate(name, position, rotation, parent);
}
inline GameObject* Instantiate(const std::string& name, Transform* parent = nullptr) {
  return Engine::Get().Instantiate(name, parent);
}
inline void Destroy(GameObject* object, float delay = 0) { Engine::Get().Destroy(object, delay); }
inline void Destroy(Behaviour* component) { Engine::Get().Destroy(component); }
inline void DontDestroyOnLoad(GameObject* object) { Engine::Get().DontDestroyOnLoad(object); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Get().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Engine::Get().FindObjectsOfType<T>(includeInactive);
}
inline Time& GameTime() { return Engine::Get().time(); }

}  // namespace engine
