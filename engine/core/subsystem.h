// Subsystem: a service the frame loop calls at fixed points, apart from the Engine so a subsystem's
// header does not pull in the whole engine.
#pragma once

namespace engine {

class GameObject;

// A service the frame loop calls at fixed points (physics, navigation, input, audio, drawing).
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void BeginFrame() {}
  virtual void FixedStep(float /*dt*/) {}
  virtual void AfterUpdate() {}
  virtual void AfterLateUpdate() {}
  virtual void OnSceneLoaded(int /*index*/) {}
  // Called for each object before it is freed.
  virtual void OnObjectDestroyed(GameObject&) {}
};

}  // namespace engine
