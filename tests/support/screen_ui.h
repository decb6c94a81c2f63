// The screen's UI as a person meets it: the words a label really draws, and where a finger must
// land to reach an element, through the UI's own draw list and hit test.
#pragma once
#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace testing_support {

// The text `label` draws this frame: empty when it or a parent is hidden, it is disabled, left
// out of its canvas's draw list, has no size, is transparent or lies off the screen.
std::string DrawnText(engine::Engine& engine, const engine::Text& label);
// DrawnText of the Text on the active object `name` (a name or a path below one).
std::string DrawnText(engine::Engine& engine, const std::string& name);

// Where a finger touches the element `name`: the centre of its screen rectangle. Empty when the
// UI's hit test finds the element (or something inside it) there; otherwise why not (missing,
// hidden, off the screen, or what lies on top).
std::string TouchPointOf(engine::Engine& engine, const std::string& name, engine::Vec2& at);

}  // namespace testing_support
