// The screen's UI as a person meets it: the words a label really draws, from the UI's own draw list.
#pragma once
#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/graphics/text_mesh.h"
#include "engine/ui/text.h"

namespace testing_support {

// The text `label` draws this frame: empty when it or a parent is hidden, it is disabled, left
// out of its canvas's draw list, has no size, is transparent or lies off the screen.
std::string DrawnText(engine::Engine& engine, const engine::Text& label);
// DrawnText of the Text on the active object `name` (a name or a path below one).
std::string DrawnText(engine::Engine& engine, const std::string& name);

// The words a world text draws: empty when it or a parent is hidden or it is disabled.
std::string DrawnText(engine::Engine& engine, const engine::TextMesh& text);

}  // namespace testing_support
