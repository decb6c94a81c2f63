// Resumes routines by their waits; stops them with their owners.
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// The wait lives in the coroutine's promise, so it lasts as long as the frame and the reference
// ends with it.
WaitState& CurrentWait(Routine::Handle h) { return h.promise().wait; }

Time& Clock() { return Engine::Get().time(); }

// A fresh wait of the given kind, begun in this frame.
WaitState& BeginWait(Routine::Handle h, WaitState::Kind kind) {
  // Resetting the whole state drops the predicate or child of an earlier wait; the frame stamp is
  // what Ready compares, so these waits cannot end in the frame that began them, EndOfFrame
  // excepted.
  WaitState& w = CurrentWait(h);
  w = {};
  w.kind = kind;
  w.frame = Clock().frameCount();
  return w;
}
}  // namespace

// Only records the child. Step reads this once the parent's resume returns, then pushes the child
// on the task's stack and runs it.
void Routine::await_suspend(Handle parent) noexcept {
  WaitState& w = CurrentWait(parent);
  w = {};
  w.kind = WaitState::Kind::Child;
  w.child = handle_;
}

void Wait::await_suspend(Routine::Handle h) const {
  // Begun at time 10.0 with 0.5 seconds, this ends at the first frame phase where time is 10.5 or
  // more. Zero seconds still waits for a later frame.
  WaitState& w = BeginWait(h, WaitState::Kind::ScaledTime);
  w.until = Clock().time() + seconds;
}

void WaitRealtime::await_suspend(Routine::Handle h) const {
  WaitState& w = BeginWait(h, WaitState::Kind::RealTime);
  w.until = Clock().realtimeSinceStartup() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
  BeginWait(h, WaitState::Kind::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
  BeginWait(h, WaitState::Kind::EndOfFrame);
}

// The predicate is moved into the promise, where Ready polls it once per frame phase from the next
// frame on.
void WaitUntil::await_suspend(Routine::Handle h) {
  WaitState& w = BeginWait(h, WaitState::Kind::Until);
  w.predicate = std::move(predicate);
}

void WaitWhile::await_suspend(Routine::Handle h) {
  WaitState& w = BeginWait(h, WaitState::Kind::While);
  w.predicate = std::move(predicate);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  // A routine with no frame or one already finished gets an empty handle and no task.
  if (!routine.handle() || routine.handle().done()) return {};
  auto* task = new Task{nextId_++, owner ? owner->Id() : ObjectId{}, owner, std::move(routine), {}, false, false};
  task->stack.push_back(task->root.handle());
  tasks_.push_back(task);
  const RoutineHandle handle{task->id};
  // While depth_ is raised, a Stop or nested Start made by the routine only marks or adds tasks;
  // compacting now could delete the task being stepped.
  ++depth_;
  Step(*task);
  --depth_;
  if (depth_ == 0) Compact();
  return handle;
}

// Runs the innermost coroutine until the task has a wait to sit out. With the stack [root, child],
// a finished child leaves [root], which resumes in the same call; when root finishes too, the
// stack is empty and the task is marked stopped.
void RoutineScheduler::Step(Task& task) {
  task.running = true;
  // A stop requested from inside the routine takes effect here, after its next suspension.
  while (!task.stack.empty() && !task.stopped) {
    auto h = task.stack.back();
    // Cleared before resuming, so that a kind read afterwards comes from this run and not from the
    // wait just ended.
    CurrentWait(h) = {};
    h.resume();
    if (auto error = std::exchange(h.promise().exception, nullptr)) {
      // The owner may be gone by now, so its id is looked up before ownerPtr is followed.
      std::string owner = task.ownerPtr && ObjectRegistry::Get(task.owner) ? task.ownerPtr->gameObject()->name : "?";
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        log::Error("Routine of '{}' stopped by an exception: {}", owner, e.what());
      } catch (...) {
        log::Error("Routine of '{}' stopped by an unknown exception", owner);
      }
      // An exception ends the whole task: parents further down the stack are not resumed to catch
      // it.
      task.stopped = true;
      break;
    }
    if (h.done()) {
      task.stack.pop_back();  // the parent resumes at once
      continue;
    }
    WaitState& w = CurrentWait(h);
    if (w.kind == WaitState::Kind::Child) {
      task.stack.push_back(Routine::Handle::from_address(w.child.address()));
      continue;  // the child runs at once until its first wait
    }
    break;
  }
  task.running = false;
  if (task.stack.empty()) task.stopped = true;
}

bool RoutineScheduler::Ready(const Task& task, bool endOfFramePhase) const {
  // The stack is not empty here, since Step marks a task with an empty stack as stopped and
  // RunPhase skips those.
  const WaitState& w = task.stack.back().promise().wait;
  const Time& clock = Engine::Get().time();
  const bool laterFrame = clock.frameCount() > w.frame;
  switch (w.kind) {
    case WaitState::Kind::EndOfFrame:
      // No frame check, so a wait begun in the frame phase ends in the same frame's end phase.
      return endOfFramePhase;
    case WaitState::Kind::ScaledTime:
      return !endOfFramePhase && laterFrame && clock.time() >= w.until;
    case WaitState::Kind::RealTime:
      return !endOfFramePhase && laterFrame && clock.realtimeSinceStartup() >= w.until;
    case WaitState::Kind::Until:
      // The predicate comes last, so it is not called in the end phase or in the frame that began
      // the wait.
      return !endOfFramePhase && laterFrame && w.predicate && w.predicate();
    case WaitState::Kind::While:
      return !endOfFramePhase && laterFrame && !(w.predicate && w.predicate());
    case WaitState::Kind::NextFrame:
    case WaitState::Kind::None:
    case WaitState::Kind::Child:
      return !endOfFramePhase && laterFrame;
  }
  return false;
}

void RoutineScheduler::RunPhase(bool endOfFramePhase) {
  ++depth_;
  const size_t count = tasks_.size();  // routines started during the phase wait for the next one
  for (size_t i = 0; i < count; ++i) {
    // Tasks are reached by index because a resumed routine may start others and make tasks_
    // reallocate; the tasks are separate heap objects, so this reference survives that.
    Task& task = *tasks_[i];
    // A running task is one whose coroutine is on the call stack now; resuming it again would be
    // undefined behaviour.
    if (task.stopped || task.running) continue;
    if (task.ownerPtr && !ObjectRegistry::Get(task.owner)) {
      task.stopped = true;
      continue;
    }
    if (Ready(task, endOfFramePhase)) Step(task);
  }
  --depth_;
  if (depth_ == 0) Compact();
}

void RoutineScheduler::RunFramePhase() { RunPhase(false); }
void RoutineScheduler::RunEndOfFramePhase() { RunPhase(true); }

void RoutineScheduler::Compact() {
  // Destroying a frame runs destructors that may start or stop routines; collect first.
  std::vector<Task*> finished;
  // The stable partition keeps the remaining routines in the order they were started.
  auto keep = std::stable_partition(tasks_.begin(), tasks_.end(), [](Task* t) { return !t->stopped; });
  finished.assign(keep, tasks_.end());
  tasks_.erase(keep, tasks_.end());
  // Keeps the destructors from re-entering Compact. Tasks they stop stay marked in tasks_ until a
  // later Compact.
  ++depth_;
  for (Task* t : finished) delete t;
  --depth_;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (Task* t : tasks_)
    if (t->id == handle.id) t->stopped = true;
  if (depth_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  // Routines started without an owner are not reached by this method; they end by themselves, by
  // Stop or by Clear.
  if (!owner) return;
  const ObjectId id = owner->Id();
  for (Task* t : tasks_)
    if (t->owner == id) t->stopped = true;
  if (depth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(tasks_.begin(), tasks_.end(), [&](const Task* t) { return t->id == handle.id && !t->stopped; });
}

// Stopped tasks can still sit in tasks_ until Compact, so the size of the list would be too high.
size_t RoutineScheduler::Count() const {
  return std::count_if(tasks_.begin(), tasks_.end(), [](const Task* t) { return !t->stopped; });
}

void RoutineScheduler::Clear() {
  for (Task* t : tasks_) t->stopped = true;
  depth_ = 0;
  Compact();
}

}  // namespace engine
