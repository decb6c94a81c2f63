// The component types a scene file may name without code referring to them.
#include "engine/ui/ui_components.h"

#include <typeinfo>

#include "engine/animation/animator.h"
#include "engine/input/joystick.h"
#include "engine/input/touch_pad.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dimming_overlay.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace engine {

void LinkUiComponents() {
  // Naming each type's type information makes the linker keep the file that registers it.
  static const std::type_info* const kTypes[] = {
      &typeid(Animator),  &typeid(Joystick),     &typeid(TouchPad),       &typeid(Button),
      &typeid(Canvas),    &typeid(CanvasGroup),  &typeid(DimmingOverlay), &typeid(Dropdown),
      &typeid(Image),     &typeid(InputField),   &typeid(GridLayoutGroup), &typeid(HorizontalLayoutGroup),
      &typeid(VerticalLayoutGroup), &typeid(Mask), &typeid(RectTransform), &typeid(ScrollRect),
      &typeid(Slider),    &typeid(Text),         &typeid(Toggle),    &typeid(ToggleGroup)};
  static volatile size_t sink = 0;
  for (const std::type_info* t : kTypes) sink = sink + t->hash_code();
}

}  // namespace engine
