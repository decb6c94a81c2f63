// RoutineScheduler: owns running routines, resumes them when their waits allow, and ends them.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Behaviour;

class RoutineScheduler {
 public:
  ~RoutineScheduler();

  // Takes the routine and runs it at once until its first wait.
  RoutineHandle Start(Behaviour* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Behaviour* owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const;

  // Resumes routines waiting on frames, time or conditions (not EndOfFrame).
  void RunFramePhase();
  void RunEndOfFramePhase();
  void Clear();

 private:
  struct Task {
    uint64_t id;
    ObjectId owner;
    Behaviour* ownerPtr;
    Routine root;
    std::vector<std::coroutine_handle<Routine::promise_type>> stack;  // innermost last
    bool stopped = false;
    bool running = false;
  };
  bool Ready(const Task& task, bool endOfFramePhase) const;
  void Step(Task& task);
  void RunPhase(bool endOfFramePhase);
  void Compact();

  std::vector<Task*> tasks_;
  uint64_t nextId_ = 1;
  int depth_ = 0;  // nesting of RunPhase/Start, compaction waits for 0
};

}  // namespace engine
