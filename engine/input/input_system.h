// InputSystem: touches, keys and typed text for one frame, fed by the platform or by tests.
//
// The window layer (or a test) injects what happened between frames; at the start of the next
// frame the system turns it into this frame's touches and key states, which stay fixed for the
// whole frame. A touch that begins and ends between two frames is still seen as Began in one
// frame and Ended in the next, so quick taps are never lost.
//
//   auto& input = InputSystem::Of(engine);
//   input.InjectTouch(42, TouchPhase::Began, {100, 200});   // a finger, by the platform's id
//   input.InjectMouseButton(true, {640, 360});              // the desktop mouse as one touch
//   input.InjectKey(Key::W, true);
//   input.InjectText("a");
#pragma once
#include <bitset>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/input/key.h"
#include "engine/input/touch.h"

namespace engine {

class Engine;
class InputSystem : public Subsystem {
 public:
  // The platform id the mouse's touch uses.
  static constexpr int64_t kMouseSource = -1;

  // The engine's input system, added on first use.
  static InputSystem& Of(Engine& engine);
  // The running engine's, or nullptr when there is none.
  static InputSystem* Current();

  // --- fed by the platform (between frames) ---
  // `source` is the platform's finger id. Moved and Ended for an unknown source are ignored.
  void InjectTouch(int64_t source, TouchPhase phase, Vec2 position);
  void InjectMouseButton(bool down, Vec2 position);
  void InjectMouseMove(Vec2 position);
  void InjectKey(Key key, bool down);
  void InjectText(const std::string& utf8);
  // The mouse wheel turned by `delta` notches (x right, y away from the user), at the pointer.
  void InjectScroll(Vec2 delta);
  // Focus lost or the app paused: every finger is canceled and every key released.
  void ReleaseAll();

  // --- read by the game during the frame ---
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  // The touch with that finger id this frame, or nullptr.
  const Touch* FindTouch(int fingerId) const;
  bool GetKey(Key key) const { return held_[Index(key)]; }
  bool GetKeyDown(Key key) const { return pressed_[Index(key)]; }
  bool GetKeyUp(Key key) const { return released_[Index(key)]; }
  // A key press that something above the game has answered (an ad closed by Escape): the rest of
  // the frame no longer sees it go down.
  void ConsumeKeyDown(Key key) { pressed_[Index(key)] = false; }
  // Text typed this frame (UTF-8).
  const std::string& inputString() const { return text_; }
  Vec2 mousePosition() const { return mousePosition_; }
  bool GetMouseButton() const { return mouseDown_; }
  // The wheel's notches this frame.
  Vec2 scrollDelta() const { return scrollDelta_; }

  // Set by the UI while an input field has focus, so the platform can show a keyboard.
  bool textInputWanted = false;

  void BeginFrame() override;

 private:
  struct Pending {
    enum class Kind { Touch, Key, Text, Scroll } kind = Kind::Touch;
    int64_t source = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0, 0};
    Key key = Key::A;
    bool down = false;
    std::string text;
  };
  static size_t Index(Key key) { return static_cast<size_t>(key); }
  void ApplyQueue();
  // Applies one event to this frame; false when it must wait for the next frame.
  bool Apply(const Pending& event);
  bool ApplyTouch(const Pending& event);
  bool ApplyKey(const Pending& event);
  Touch* TouchOf(int64_t source);
  int FreeFingerId() const;

  std::deque<Pending> queue_;
  std::vector<Touch> touches_;
  std::map<int64_t, int> fingerOf_;  // platform source -> finger id, while down
  std::bitset<static_cast<size_t>(Key::Count)> held_, pressed_, released_;
  std::string text_;
  Vec2 mousePosition_{0, 0};
  Vec2 scrollDelta_{0, 0};
  bool mouseDown_ = false;
};

}  // namespace engine
