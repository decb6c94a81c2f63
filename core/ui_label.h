// UiPanel, UiLabel and UiField: a part of the interface that is shown or hidden (a label's text, an
// input field's text), kept readable by the game and written through to the authored elements.
#pragma once
#include <string>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace game {

struct UiPanel {
  UiPanel() = default;
  explicit UiPanel(bool shownAtStart) : shown(shownAtStart) {}

  bool shown = false;
  engine::Ref<engine::GameObject> panel;  // shown and hidden; may be unbound

  void ReadFields(engine::FieldReader& f) { f("panel", panel); }
  void SetShown(bool show) {
    shown = show;
    if (panel) panel->SetActive(show);
  }
};

struct UiLabel : UiPanel {
  using UiPanel::UiPanel;

  std::string text;
  engine::Ref<engine::Text> label;  // shows `text`; without a panel its own object is shown and hidden

  void ReadFields(engine::FieldReader& f) {
    UiPanel::ReadFields(f);
    f("label", label);
  }
  void Set(bool show, std::string value) {
    SetText(std::move(value));
    SetShown(show);
    if (label && !panel) label->gameObject()->SetActive(show);
  }
  void Show(std::string value) { Set(true, std::move(value)); }
  void Hide() { Set(false, text); }
  // Changes the words only. Whether the label shows stays as Show or Hide last left it, or as
  // authored: `shown` is only the game's own note of that, so a label never shown by name would
  // otherwise be switched off by its first text.
  void SetText(std::string value) {
    text = std::move(value);
    if (label) label->text = text;
  }
};

// An input field's text: what the player typed when bound, what the game set otherwise.
struct UiField {
  std::string text;
  engine::Ref<engine::InputField> field;

  void ReadFields(engine::FieldReader& f) { f("field", field); }
  const std::string& Read() {
    if (field) text = field->text();
    return text;
  }
  // Sets the text without reporting it as an edit.
  void SetText(std::string value) {
    text = std::move(value);
    if (field) field->SetTextWithoutNotify(text);
  }
};

}  // namespace game
