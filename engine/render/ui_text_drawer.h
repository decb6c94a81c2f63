// Drawing of UI texts: styled runs laid out in lines (wrapped at the rectangle's width when the
// text wraps) and placed by the text's alignment.
#pragma once
#include <imgui.h>

#include "engine/ui/rect.h"

namespace engine {

class ImGuiLayer;
class Text;
class UiSpace;

// Returns where the text ends (bottom of its last line, item units): where a caret goes.
Vec2 DrawUiText(ImDrawList& list, const UiSpace& space, ImGuiLayer& fonts, const Text& text, const Rect& rect, float alpha);

}  // namespace engine
