// The script's "press NAME": a finger put down and lifted on a UI element, as a person presses it.
//
// The finger lands at the middle of the part of the element a person can see (inside the screen
// and its masks) and goes through the UI's own hit testing, so a press reaches only what a touch
// could: an element that is hidden, off the screen, covered by another one (a panel, the tutorial's
// dimming overlay) or not interactable fails with what stands in the way.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/script_runner_player.h"

namespace engine {

class Engine;
class GameObject;

namespace script_actions {

// Where a finger must land to press `target`, or why a person could not press it (`why` set).
struct PressPoint {
  Vec2 point{0, 0};
  std::string why;
};
PressPoint FindPressPoint(Engine& engine, GameObject& target);
// The shown element that would take a finger at `point` away from the world behind it, as
// "'Canvas/Panel/Child'", or empty when the touch reaches the world (nothing there, or only
// `passThrough` or something inside it).
std::string UiCovering(Engine& engine, Vec2 point, const GameObject* passThrough);

// Touches NAME's on-screen middle and lifts the finger a frame later; done once the UI has seen
// the lift, so the next command finds the press's effects.
std::unique_ptr<ScriptAction> Press(std::string name);
// The same press on an element already in hand (the object must outlive the action's first step).
std::unique_ptr<ScriptAction> Press(GameObject& target);
// Watches the screen until a person could press NAME (shown, on the screen, uncovered and
// interactable); fails with what stands in the way after `timeout` seconds of real time.
std::unique_ptr<ScriptAction> WaitFor(std::string name, double timeout);
// Presses the list NAME open, as Press does, then touches its option `option` (0 the first).
std::unique_ptr<ScriptAction> Choose(std::string name, int option);

}  // namespace script_actions
}  // namespace engine
