// Dropdown: a list of options showing the chosen one; a tap opens the list below it.
#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/pressable.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"

namespace engine {

class Text;

class Dropdown : public Selectable, public Pressable, public PointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    Sprite image;
    void ReadFields(FieldReader& f);
  };

  std::vector<OptionData> options;
  Ref<Text> captionText;  // shows the chosen option's text
  Event<int> onValueChanged;

  void ReadFields(FieldReader& f) override;
  void Start() override { RefreshShownValue(); }
  void OnDisable() override {
    Selectable::OnDisable();
    Hide();
  }

  int value() const { return value_; }
  // Clamped to the options; notifies when it changes.
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  void RefreshShownValue();

  // The open list: one row per option below the dropdown, each as tall as the dropdown.
  bool expanded() const { return expanded_; }
  void Show();
  void Hide() { expanded_ = false; }
  Rect OptionScreenRect(int index) const;
  // Handles a touch while the list is open: a row chooses its option; anywhere else closes it.
  void TapWhileExpanded(Vec2 screenPoint);

  void OnPointerClick(const PointerEventData&) override;
  // A press opens the list.
  bool IsInteractable() const override { return Selectable::IsInteractable(); }
  void Press() override { Show(); }

 private:
  int Clamp(int v) const;
  int value_ = 0;
  bool expanded_ = false;
};

}  // namespace engine
