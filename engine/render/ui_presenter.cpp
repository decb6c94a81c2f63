// Canvas walking and per-item drawing.
#include "engine/render/ui_presenter.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/render/imgui_layer.h"
#include "engine/render/signature_hash.h"
#include "engine/render/textures.h"
#include "engine/render/ui_image_drawer.h"
#include "engine/render/ui_space.h"
#include "engine/render/ui_text_drawer.h"
#include "engine/render/world_ui_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dimming_overlay.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/text_direction.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_walker.h"

namespace engine {

namespace {
// Each canvas is drawn through DrawCanvas, which compares a hash of its inputs with the one stored
// in `outputs_`. On a match Replay copies the stored segments into the list; otherwise DrawItem
// draws afresh and the new vertices are cut out of the list, one segment per item. A signature of
// 0 means the output must not be reused. Draw sets the focused text before any canvas is visited,
// and afterwards drops the canvases and text layouts that the frame did not touch.
constexpr ImU32 kRow = IM_COL32(250, 250, 250, 255);
constexpr ImU32 kChosenRow = IM_COL32(215, 225, 240, 255);
constexpr ImU32 kRowText = IM_COL32(30, 30, 30, 255);
}  // namespace

void UiPresenter::Draw(WorldUiRenderer* world, ImDrawList& screen) {
  const InputField* focused = UiSystem::Of(Engine::Get()).FocusedInputField();
  // Set before the canvases are drawn, because SignatureOf refuses to cache the canvas holding
  // this text and DrawItem puts the caret after it.
  focusedText_ = focused ? focused->textComponent.get() : nullptr;
  stats_ = {};
  drawn_.clear();
  for (auto& [canvas, output] : outputs_) output.seen = false;
  if (world)
    for (Canvas* canvas : RootCanvases(false)) {
      const UiSpace space(*canvas);
      DrawCanvas(world->Plate(), space, *canvas);
      // Read right to left: ToCanvas takes list points back to canvas units, then the object's
      // matrix carries them into the world.
      world->Place(canvas->transform()->localToWorldMatrix() * space.ToCanvas());
    }
  const float height = static_cast<float>(Screen::height());
  for (Canvas* canvas : RootCanvases(true)) DrawCanvas(screen, UiSpace(height, canvas->ScaleFactor()), *canvas);
  // Scale 1, since the option rectangles are in screen pixels already.
  DrawExpandedDropdown(screen, UiSpace(height, 1));
  // The map is keyed by address, so entries of canvases that were not drawn go at once instead of
  // lingering for an object that may be gone. A canvas that comes back later is built again.
  std::erase_if(outputs_, [](const auto& entry) { return !entry.second.seen; });
  // Must follow all drawing: it discards the layouts that were neither drawn nor kept this frame.
  texts_.EndFrame();
}

void UiPresenter::DrawCanvas(ImDrawList& list, const UiSpace& space, Canvas& canvas) {
  const std::vector<UiDrawItem>& items = UiSystem::Of(Engine::Get()).DrawList(canvas);
  CanvasOutput& output = outputs_[&canvas];
  output.seen = true;
  const uint64_t signature = SignatureOf(space, items);
  const bool screenSpace = canvas.isScreenSpace();
  if (signature != 0 && signature == output.signature) {
    Replay(list, output.segments, screenSpace);
    // Replaying bypasses the text drawer, so its cached layouts are marked as used here. Otherwise
    // EndFrame would drop them and the next rebuild of this canvas would lay out every text again.
    for (const UiDrawItem& item : items)
      if (auto* text = dynamic_cast<const Text*>(item.graphic)) texts_.Keep(*text);
    ++stats_.canvasesReused;
    return;
  }
  ++stats_.canvasesBuilt;
  output.signature = signature;
  output.segments.clear();
  for (const UiDrawItem& item : items) {
    Segment segment;
    segment.clipped = item.clipped;
    if (item.clipped) {
      segment.clip = space.ClipOf(item.clip);
      list.PushClipRect({segment.clip.x, segment.clip.y}, {segment.clip.z, segment.clip.w}, true);
    }
    // These marks delimit what the item adds to the shared list; `base` is the index its first
    // vertex will get.
    const int firstVertex = list.VtxBuffer.Size, firstIndex = list.IdxBuffer.Size;
    const unsigned int base = list._VtxCurrentIdx;
    DrawItem(list, space, item);
    if (item.clipped) list.PopClipRect();
    // Comes before the signature test below, so items of canvases that cannot be cached are
    // recorded too.
    Record(item.graphic, item.overlay != nullptr, screenSpace, list.VtxBuffer.Data + firstVertex,
           list.VtxBuffer.Data + list.VtxBuffer.Size, item.clipped ? &segment.clip : nullptr);
    if (signature == 0) continue;
    // Past 64K vertices ImGui restarts its indices; such a frame is not kept.
    if (list._VtxCurrentIdx < base) output.signature = 0;
    // Once the signature is cleared the remaining items are still drawn but no longer stored;
    // items that produced no vertices need no segment.
    if (output.signature == 0 || list.VtxBuffer.Size == firstVertex) continue;
    segment.graphic = item.graphic;
    segment.overlay = item.overlay != nullptr;
    segment.texture = TextureOf(item);
    segment.vertices.assign(list.VtxBuffer.Data + firstVertex, list.VtxBuffer.Data + list.VtxBuffer.Size);
    segment.indices.reserve(static_cast<size_t>(list.IdxBuffer.Size - firstIndex));
    // Stored relative to the item's first vertex: with a base of 100, indices 100, 101, 102 become
    // 0, 1, 2, and Replay adds the base of the list it writes to.
    for (int i = firstIndex; i < list.IdxBuffer.Size; ++i) segment.indices.push_back(static_cast<ImDrawIdx>(list.IdxBuffer[i] - base));
    output.segments.push_back(std::move(segment));
  }
}

void UiPresenter::Record(const Graphic* graphic, bool overlay, bool screenSpace, const ImDrawVert* first,
                         const ImDrawVert* end, const ImVec4* clip) {
  // The empty range must be turned away here, as the bounds below start from the first vertex.
  if (!recordDrawn_ || first == end) return;
  UiDrawnItem drawn{graphic, {first->pos.x, first->pos.y, first->pos.x, first->pos.y}, 0, screenSpace, overlay};
  for (const ImDrawVert* v = first; v != end; ++v) {
    drawn.bounds = {std::min(drawn.bounds.x, v->pos.x), std::min(drawn.bounds.y, v->pos.y),
                    std::max(drawn.bounds.z, v->pos.x), std::max(drawn.bounds.w, v->pos.y)};
    drawn.opacity = std::max(drawn.opacity, static_cast<float>((v->col >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f);
  }
  if (clip)
    drawn.bounds = {std::max(drawn.bounds.x, clip->x), std::max(drawn.bounds.y, clip->y), std::min(drawn.bounds.z, clip->z),
                    std::min(drawn.bounds.w, clip->w)};
  // An item wholly outside its clip ends up with a minimum beyond its maximum and is left out:
  // bounds 10 to 50 against a clip of 60 to 100 give 60 to 50.
  if (drawn.bounds.x < drawn.bounds.z && drawn.bounds.y < drawn.bounds.w) drawn_.push_back(drawn);
}

void UiPresenter::Replay(ImDrawList& list, const std::vector<Segment>& segments, bool screenSpace) {
  for (const Segment& s : segments) {
    Record(s.graphic, s.overlay, screenSpace, s.vertices.data(), s.vertices.data() + s.vertices.size(),
           s.clipped ? &s.clip : nullptr);
    if (s.clipped) list.PushClipRect({s.clip.x, s.clip.y}, {s.clip.z, s.clip.w}, true);
    list.PushTextureID(s.texture);
    list.PrimReserve(static_cast<int>(s.indices.size()), static_cast<int>(s.vertices.size()));
    // Read after PrimReserve, which may begin a new vertex offset and restart the index count at
    // 0.
    const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    for (ImDrawIdx i : s.indices) list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    std::memcpy(list._VtxWritePtr, s.vertices.data(), s.vertices.size() * sizeof(ImDrawVert));
    // The vertices were copied in bulk, so the write pointer and running index that PrimWriteVtx
    // would advance are moved by hand; the next primitive would otherwise overwrite them.
    list._VtxWritePtr += s.vertices.size();
    list._VtxCurrentIdx += static_cast<unsigned int>(s.vertices.size());
    list.PopTextureID();
    if (s.clipped) list.PopClipRect();
  }
}

ImTextureID UiPresenter::TextureOf(const UiDrawItem& item) {
  if (auto* image = dynamic_cast<const Image*>(item.graphic))
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(textures_.Get(image->sprite).id));
  return fonts_.regular()->ContainerAtlas->TexID;  // glyphs and flat rectangles
}

uint64_t UiPresenter::SignatureOf(const UiSpace& space, const std::vector<UiDrawItem>& items) {
  SignatureHash h;
  h.Add(space.Signature()).Add(Screen::width()).Add(Screen::height());
  for (const UiDrawItem& item : items) {
    if (item.overlay) return 0;
    const Graphic* g = item.graphic;
    // Whatever DrawItem reads for an item has to enter this hash. A property left out could change
    // while the canvas goes on replaying its old vertices. The graphic's address and the order of
    // the items count as well.
    h.Add(g).Add(item.rect).Add(item.clipped).Add(item.clip).Add(item.alpha).Add(item.tint).Add(g->color);
    if (auto* image = dynamic_cast<const Image*>(g)) {
      const Textures::Texture& texture = textures_.Get(image->sprite);
      h.Add(image->sprite).Add(texture.id).Add(texture.width).Add(texture.height).Add(image->type).Add(image->fillMethod);
      h.Add(image->fillOrigin).Add(image->fillClockwise).Add(image->preserveAspect).Add(image->fillAmount());
      // TurnedQuad rotates plain images by this angle, which the item's rectangle does not
      // reflect.
      h.Add(image->transform()->eulerAngles().z);
    } else if (auto* text = dynamic_cast<const Text*>(g)) {
      if (text == focusedText_) return 0;
      h.Add(text->text).Add(text->font).Add(text->fontSize).Add(text->fontStyle).Add(DrawnAlignment(*text));
      h.Add(text->richText).Add(text->wrap).Add(text->lineSpacing).Add(text->rightToLeft);
    }
  }
  // value() turns a hash of 0 into 1, so a real signature cannot be mistaken for the "draw afresh"
  // result.
  return h.value();
}

void UiPresenter::DrawItem(ImDrawList& list, const UiSpace& space, const UiDrawItem& item) {
  if (item.overlay) {
    const Color c = item.graphic->color;
    const ImU32 dim = ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a * item.alpha});
    // Whole-pixel pieces without antialiased edges: softened edges would double up where two
    // pieces meet and darken a line along the cut-out.
    const ImDrawListFlags flags = list.Flags;
    list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    for (const Rect& r : item.overlay->DimScreenRects()) {
      // Edges shared by two pieces round to the same pixel, so rounding opens no gap; a piece that
      // rounds to nothing is skipped.
      const Vec2 min = glm::round(r.min()), max = glm::round(r.max());
      if (min.x < max.x && min.y < max.y) DrawUiRect(list, space, Rect::MinMax(min, max), dim);
    }
    list.Flags = flags;
    return;
  }
  if (auto* image = dynamic_cast<const Image*>(item.graphic)) DrawUiImage(list, space, textures_, *image, item.rect, item.alpha);
  if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
    // Draw returns the right end of the last line at its bottom edge, which is where the caret
    // stands.
    const Vec2 end = texts_.Draw(list, space, *text, item.rect, item.alpha);
    if (text == focusedText_) DrawCaret(list, space, *text, end);
  }
}

void UiPresenter::DrawCaret(ImDrawList& list, const UiSpace& space, const Text& text, Vec2 end) {
  // Blinks twice a second, on real time so a paused game still shows where typing goes.
  if (static_cast<int64_t>(Engine::Get().time().realtimeSinceStartup() * 2) % 2 != 0) return;
  // In item units with y up, so the line rises from `end`. Font size 32 at a text scale of 1.5 on
  // the screen gives a caret 48 high and 3 thick.
  const float height = static_cast<float>(text.fontSize) * space.TextScale();
  const Color c = text.color;
  list.AddLine(space(end), space(end + Vec2{0, height}), ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}),
               std::max(1.0f, height * space.PixelsPerUnit() / 16));
}

void UiPresenter::DrawExpandedDropdown(ImDrawList& list, const UiSpace& space) {
  const Dropdown* dropdown = UiSystem::Of(Engine::Get()).ExpandedDropdown();
  if (!dropdown) return;
  for (int i = 0; i < static_cast<int>(dropdown->options.size()); ++i) {
    const Rect row = dropdown->OptionScreenRect(i);
    DrawUiRect(list, space, row, i == dropdown->value() ? kChosenRow : kRow);
    const float size = row.height * 0.5f;
    const std::string& label = dropdown->options[static_cast<size_t>(i)].text;
    // Text takes half the row's height and starts a quarter below its top, which centres it: a row
    // 40 high has 20-unit text with 10 above, below and to the left.
    list.AddText(fonts_.regular(), size, space({row.x + size * 0.5f, row.y + row.height * 0.75f}), kRowText, label.c_str());
  }
}

}  // namespace engine
