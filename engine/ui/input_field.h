// InputField: an editable single-line text with a content type that filters typed characters.
//
// A tap focuses it; typed text and Backspace arrive from the input system while it is focused;
// Return, a tap elsewhere or DeactivateInputField end the edit (onEndEdit).
#pragma once
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

class InputField : public Selectable, public PointerClickHandler {
 public:
  enum class ContentType {
    Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4,
    Name = 5, EmailAddress = 6, Password = 7, Pin = 8
  };
  // Called for each typed character after the content type accepts it: returns the character
  // to insert, or 0 to refuse it.
  using Validator = std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // 0: no limit (in characters)
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;  // shown while the text is empty
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;
  Validator onValidateInput;

  void ReadFields(FieldReader& f) override;
  void Awake() override { Refresh(); }
  void OnDisable() override {
    Selectable::OnDisable();
    DeactivateInputField();
  }

  const std::string& text() const { return text_; }
  // Keeps what the content type and limit accept; notifies onValueChanged when it changes.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  // What the label shows: the text, or asterisks for passwords and pins.
  std::string displayText() const;

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Typed text (UTF-8), one character at a time through the filters.
  void AppendText(const std::string& typed);
  void Backspace();

  void OnPointerClick(const PointerEventData&) override { ActivateInputField(); }

 private:
  std::u32string Filter(const std::u32string& current, const std::u32string& typed, bool withValidator) const;
  void Assign(const std::string& text, bool notify);
  // Shows and reports a new text only when it differs from the current one.
  void Store(std::string next, bool notify);
  void Refresh();
  std::string text_;
  bool focused_ = false;
};

// Whether the content type accepts `c` typed at `index` of `text`; may change it (names
// capitalise words). Returns 0 to refuse.
char32_t FilterCharacter(InputField::ContentType type, const std::u32string& text, size_t index, char32_t c);

}  // namespace engine
