// Input: reads the running engine's input system; with none, nothing is pressed.
#include "engine/input/input.h"

namespace engine {

// Forwards each query to the current input system, which is looked up again on every call, so no
// pointer is kept between calls. Without a system the answers are zero, empty or false. MoveKeys
// builds on GetKey and so follows the same rule.
int Input::touchCount() {
  InputSystem* s = InputSystem::Current();
  return s ? s->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
  InputSystem* s = InputSystem::Current();
  if (!s || index < 0 || index >= s->touchCount()) return Touch{.phase = TouchPhase::Ended};
  return s->GetTouch(index);
}

bool Input::GetKey(Key key) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetKey(key);
}

bool Input::GetKeyDown(Key key) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetKeyDown(key);
}

bool Input::GetKeyUp(Key key) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetKeyUp(key);
}

std::string Input::inputString() {
  InputSystem* s = InputSystem::Current();
  return s ? s->inputString() : std::string();
}

Vec2 Input::mousePosition() {
  InputSystem* s = InputSystem::Current();
  return s ? s->mousePosition() : Vec2{0, 0};
}

Vec2 Input::MoveKeys() {
  auto axis = [](Key plusA, Key plusB, Key minusA, Key minusB) {
    float v = 0;
    // Two keys for one direction count once, and opposite directions cancel: D with the right
    // arrow gives 1, D with A gives 0.
    if (GetKey(plusA) || GetKey(plusB)) v += 1;
    if (GetKey(minusA) || GetKey(minusB)) v -= 1;
    return v;
  };
  return {axis(Key::D, Key::RightArrow, Key::A, Key::LeftArrow), axis(Key::W, Key::UpArrow, Key::S, Key::DownArrow)};
}

}  // namespace engine
