// Dropdown options, the chosen value and the open list.
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

// The chosen value is an index into options, and changes to it through the setters refresh the
// caption. SetValue adds the notification to SetValueWithoutNotify. Opening only sets a flag; rows
// are computed from the dropdown's screen rectangle when asked for.
REGISTER_COMPONENT(Dropdown);

void Dropdown::OptionData::ReadFields(FieldReader& f) { f("text", text)("image", image); }

void Dropdown::ReadFields(FieldReader& f) {
  Selectable::ReadFields(f);
  f("options", options)("captionText", captionText)("value", value_);
}

// The empty case comes first because std::clamp needs its upper bound, here -1, not to be below
// its lower one.
int Dropdown::Clamp(int v) const { return options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1); }

void Dropdown::SetValue(int v) {
  int old = value_;
  SetValueWithoutNotify(v);
  // Compared after clamping, so with three options, asking for 9 while 2 is chosen notifies
  // nobody.
  if (value_ != old) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
  value_ = Clamp(v);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options.push_back({t, {}});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* caption = captionText.get())
    caption->text = options.empty() ? std::string() : options[static_cast<size_t>(Clamp(value_))].text;
}

void Dropdown::Show() {
  if (IsInteractable() && !options.empty()) expanded_ = true;
}

Rect Dropdown::OptionScreenRect(int index) const {
  RectTransform* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->screenRect();
  // Rows go down by one height each: for a dropdown at y 500 and 40 tall, row 0 starts at 460 and
  // row 1 at 420.
  return {r.x, r.y - r.height * static_cast<float>(index + 1), r.width, r.height};
}

void Dropdown::TapWhileExpanded(Vec2 screenPoint) {
  // Closed before choosing, so onValueChanged handlers find the list already shut.
  Hide();
  for (int i = 0; i < static_cast<int>(options.size()); ++i)
    if (OptionScreenRect(i).Contains(screenPoint)) return SetValue(i);
}

void Dropdown::OnPointerClick(const PointerEventData&) { Show(); }

}  // namespace engine
