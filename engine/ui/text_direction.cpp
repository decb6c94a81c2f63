// Which side a label's lines keep to.
#include "engine/ui/text_direction.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

TextAnchor DrawnAlignment(const Text& text) {
  const int a = static_cast<int>(text.alignment.get());
  const int column = a % 3;  // 0 left, 1 centre, 2 right
  const RectTransform* rect = RectTransform::Of(*text.gameObject());
  if (rect && rect->frame().mirrored) return static_cast<TextAnchor>(a - column + (2 - column));
  // In place, a right-to-left paragraph starts from the right; one set to the right stays there.
  if (text.rightToLeft && column == 0) return static_cast<TextAnchor>(a + 2);
  return text.alignment;
}

}  // namespace engine
