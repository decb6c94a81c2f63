// The side a label's text keeps to, with the reading direction and the layout's mirroring.
#pragma once
#include "engine/ui/text.h"
#include "engine/ui/text_anchor.h"

namespace engine {

// The alignment drawn: left and right swap in a label laid out mirrored, and a right-to-left
// paragraph set to the left starts from the right, the side its reading starts from.
TextAnchor DrawnAlignment(const Text& text);

}  // namespace engine
