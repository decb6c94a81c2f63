// Canvas walking and per-item drawing.
#include "engine/render/ui_presenter.h"

#include <imgui.h>

#include <algorithm>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/render/imgui_layer.h"
#include "engine/render/ui_image_drawer.h"
#include "engine/render/ui_space.h"
#include "engine/render/ui_text_drawer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dimming_overlay.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_walker.h"

namespace engine {

namespace {
constexpr ImU32 kRow = IM_COL32(250, 250, 250, 255);
constexpr ImU32 kChosenRow = IM_COL32(215, 225, 240, 255);
constexpr ImU32 kRowText = IM_COL32(30, 30, 30, 255);
}  // namespace

void UiPresenter::Draw(ImDrawList& world, ImDrawList& screen) {
  const InputField* focused = UiSystem::Of(Engine::Get()).FocusedInputField();
  focusedText_ = focused ? focused->textComponent.get() : nullptr;
  const float height = static_cast<float>(Screen::height());
  if (const Camera* camera = Camera::Topmost())
    for (Canvas* canvas : RootCanvases(false)) DrawCanvas(world, UiSpace(height, *canvas, *camera), *canvas);
  for (Canvas* canvas : RootCanvases(true)) DrawCanvas(screen, UiSpace(height, canvas->ScaleFactor()), *canvas);
  DrawExpandedDropdown(screen, UiSpace(height, 1));
}

void UiPresenter::DrawCanvas(ImDrawList& list, const UiSpace& space, Canvas& canvas) {
  for (const UiDrawItem& item : UiSystem::Of(Engine::Get()).DrawList(canvas)) {
    if (!space.Visible(item.rect)) continue;
    if (item.clipped) {
      const ImVec4 c = space.ClipOf(item.clip);
      list.PushClipRect({c.x, c.y}, {c.z, c.w}, true);
    }
    DrawItem(list, space, item);
    if (item.clipped) list.PopClipRect();
  }
}

void UiPresenter::DrawItem(ImDrawList& list, const UiSpace& space, const UiDrawItem& item) {
  if (item.overlay) {
    const Color c = item.graphic->color;
    const ImU32 dim = ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a * item.alpha});
    for (const Rect& r : item.overlay->DimScreenRects()) DrawUiRect(list, space, r, dim);
    return;
  }
  if (auto* image = dynamic_cast<const Image*>(item.graphic)) DrawUiImage(list, space, textures_, *image, item.rect, item.alpha);
  if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
    const Vec2 end = DrawUiText(list, space, fonts_, *text, item.rect, item.alpha);
    if (text == focusedText_) DrawCaret(list, space, *text, end);
  }
}

void UiPresenter::DrawCaret(ImDrawList& list, const UiSpace& space, const Text& text, Vec2 end) {
  // Blinks twice a second, on real time so a paused game still shows where typing goes.
  if (static_cast<int64_t>(Engine::Get().time().realtimeSinceStartup() * 2) % 2 != 0) return;
  const float height = static_cast<float>(text.fontSize) * space.TextScale();
  const Color c = text.color;
  list.AddLine(space(end), space(end + Vec2{0, height}), ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}),
               std::max(1.0f, height * space.PixelsPerUnit({end.x, end.y, 1, height}) / 16));
}

void UiPresenter::DrawExpandedDropdown(ImDrawList& list, const UiSpace& space) {
  const Dropdown* dropdown = UiSystem::Of(Engine::Get()).ExpandedDropdown();
  if (!dropdown) return;
  for (int i = 0; i < static_cast<int>(dropdown->options.size()); ++i) {
    const Rect row = dropdown->OptionScreenRect(i);
    DrawUiRect(list, space, row, i == dropdown->value() ? kChosenRow : kRow);
    const float size = row.height * 0.5f;
    const std::string& label = dropdown->options[static_cast<size_t>(i)].text;
    list.AddText(fonts_.regular(), size, space({row.x + size * 0.5f, row.y + row.height * 0.75f}), kRowText, label.c_str());
  }
}

}  // namespace engine
