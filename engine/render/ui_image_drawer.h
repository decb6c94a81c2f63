// Drawing of UI images: plain or textured rectangles, kept aspect, and partial fills (bars and
// radial timers).
#pragma once
#include <imgui.h>

#include "engine/ui/rect.h"

namespace engine {

class Image;
class Textures;
class UiSpace;

void DrawUiImage(ImDrawList& list, const UiSpace& space, Textures& textures, const Image& image, Rect rect, float alpha);
// A flat rectangle (dimming overlays, dropdown rows).
void DrawUiRect(ImDrawList& list, const UiSpace& space, const Rect& rect, ImU32 colour);

}  // namespace engine
