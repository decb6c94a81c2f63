// InputSystem: queued platform events become one frame's touches and key states.
#include "engine/input/input_system.h"

#include "engine/core/engine.h"

#include <algorithm>
#include <set>

namespace engine {

// Turns events queued between frames into the state the game reads during a frame. The Inject
// functions append to queue_; BeginFrame first retires finished touches and clears the one-frame
// key, text and scroll data, then ApplyQueue replays the events in order. When ApplyTouch or
// ApplyKey returns false, the event stays queued for the next frame, which keeps the press and the
// release of one finger or key in separate frames. fingerOf_ links each platform source to its
// entry in touches_, so the two must be pruned together.
InputSystem& InputSystem::Of(Engine& engine) {
  if (auto* existing = engine.GetSubsystem<InputSystem>()) return *existing;
  return *static_cast<InputSystem*>(engine.AddSubsystem(std::make_unique<InputSystem>()));
}

InputSystem* InputSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetSubsystem<InputSystem>() : nullptr;
}

void InputSystem::InjectTouch(int64_t source, TouchPhase phase, Vec2 position) {
  Pending e;
  e.kind = Pending::Kind::Touch;
  e.source = source;
  e.phase = phase;
  e.position = position;
  queue_.push_back(std::move(e));
}

void InputSystem::InjectMouseButton(bool down, Vec2 position) {
  InjectTouch(kMouseSource, down ? TouchPhase::Began : TouchPhase::Ended, position);
}

void InputSystem::InjectMouseMove(Vec2 position) {
  // Stationary from the mouse only moves the pointer; with the button down it drags.
  InjectTouch(kMouseSource, TouchPhase::Stationary, position);
}

void InputSystem::InjectKey(Key key, bool down) {
  // Key::Count is one past the last key, so its index would fall outside the key bitsets.
  if (key == Key::Count) return;
  Pending e;
  e.kind = Pending::Kind::Key;
  e.key = key;
  e.down = down;
  queue_.push_back(std::move(e));
}

void InputSystem::InjectText(const std::string& utf8) {
  Pending e;
  e.kind = Pending::Kind::Text;
  e.text = utf8;
  queue_.push_back(std::move(e));
}

void InputSystem::InjectScroll(Vec2 delta) {
  Pending e;
  e.kind = Pending::Kind::Scroll;
  e.position = delta;
  queue_.push_back(std::move(e));
}

// Goes through the queue, so the cancels and key releases show up at the next BeginFrame and not
// in the middle of a frame. InjectTouch changes queue_ but not fingerOf_, so the loop's iterators
// stay valid.
void InputSystem::ReleaseAll() {
  for (const auto& [source, finger] : fingerOf_) InjectTouch(source, TouchPhase::Canceled, {});
  for (size_t k = 0; k < held_.size(); ++k)
    if (held_[k]) InjectKey(static_cast<Key>(k), false);
}

const Touch* InputSystem::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void InputSystem::BeginFrame() {
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  // Needs the finished touches gone already, because a stale entry is recognised by its missing
  // touch. Left in place, it could point at a new touch that reuses the same finger id.
  std::erase_if(fingerOf_, [&](const auto& entry) { return !FindTouch(entry.second); });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
  pressed_.reset();
  released_.reset();
  text_.clear();
  scrollDelta_ = {0, 0};
  // Comes after the resets: ApplyKey reads pressed_ and released_ as what has changed in this
  // frame.
  ApplyQueue();
}

void InputSystem::ApplyQueue() {
  // An event that must wait holds back the later events of the same finger or key only.
  std::deque<Pending> later;
  std::set<int64_t> heldSources;
  std::bitset<static_cast<size_t>(Key::Count)> heldKeys;
  for (Pending& e : queue_) {
    bool isTouch = e.kind == Pending::Kind::Touch, isKey = e.kind == Pending::Kind::Key;
    bool blocked = (isTouch && heldSources.count(e.source)) || (isKey && heldKeys[Index(e.key)]);
    // Key events down, up, down for W take three frames: the first down applies, the up is refused
    // because W was pressed this frame, and the last down is then blocked without being tried,
    // which keeps the order.
    if (!blocked && Apply(e)) continue;
    if (isTouch) heldSources.insert(e.source);
    if (isKey) heldKeys[Index(e.key)] = true;
    later.push_back(std::move(e));
  }
  queue_ = std::move(later);
}

bool InputSystem::Apply(const Pending& event) {
  switch (event.kind) {
    case Pending::Kind::Touch:
      return ApplyTouch(event);
    case Pending::Kind::Key:
      return ApplyKey(event);
    case Pending::Kind::Text:
      text_ += event.text;
      return true;
    case Pending::Kind::Scroll:
      scrollDelta_ += event.position;
      return true;
  }
  return true;
}

Touch* InputSystem::TouchOf(int64_t source) {
  auto it = fingerOf_.find(source);
  if (it == fingerOf_.end()) return nullptr;
  for (Touch& t : touches_)
    if (t.fingerId == it->second) return &t;
  return nullptr;
}

// Gives the lowest id no touch uses, so with 0 and 2 taken it returns 1. A touch that ended this
// frame still occupies its id.
int InputSystem::FreeFingerId() const {
  int id = 0;
  while (FindTouch(id)) ++id;
  return id;
}

bool InputSystem::ApplyTouch(const Pending& e) {
  if (e.source == kMouseSource) mousePosition_ = e.position;
  Touch* touch = TouchOf(e.source);
  bool finished = touch && (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled);
  if (e.phase == TouchPhase::Began) {
    if (finished) return false;  // the same finger again: next frame
    // A repeated Began for a finger that is already down is used up without effect, so
    // pressPosition stays where the touch started.
    if (touch) return true;
    Touch t;
    t.fingerId = FreeFingerId();
    t.position = t.pressPosition = e.position;
    t.phase = TouchPhase::Began;
    t.fromMouse = e.source == kMouseSource;
    fingerOf_[e.source] = t.fingerId;
    touches_.push_back(t);
    if (e.source == kMouseSource) mouseDown_ = true;
    return true;
  }
  // Returning true drops the event. For the mouse, its position was already stored above, so
  // hovering without a button still moves the pointer.
  if (!touch || finished) return true;
  bool ends = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
  if (ends && touch->phase == TouchPhase::Began) return false;  // let the game see it down first
  if (!ends && e.source == kMouseSource && e.phase == TouchPhase::Stationary && touch->position == e.position)
    return true;
  // Adds up over several events: moves from x 100 to 110 and then to 125 in one frame give a delta
  // of 25.
  touch->deltaPosition += e.position - touch->position;
  touch->position = e.position;
  if (ends) {
    touch->phase = e.phase;
    if (e.source == kMouseSource) mouseDown_ = false;
  } else if (touch->phase != TouchPhase::Began) {
    // A touch that began this frame keeps the phase Began even when it also moves, so the game
    // does not miss the press.
    touch->phase = TouchPhase::Moved;
  }
  return true;
}

bool InputSystem::ApplyKey(const Pending& e) {
  size_t k = Index(e.key);
  if (e.down) {
    if (released_[k]) return false;
    // A repeated down for a held key changes nothing, so key repeat from the platform does not
    // count as a new press.
    if (!held_[k]) held_[k] = pressed_[k] = true;
    return true;
  }
  if (pressed_[k]) return false;
  if (held_[k]) {
    held_[k] = false;
    released_[k] = true;
  }
  return true;
}

}  // namespace engine
