// InputField editing and the content-type character filters.
#include "engine/ui/input_field.h"

#include <array>
#include <cctype>

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"

namespace engine {

// Decodes text to code points, passes them one by one through the content type's filter, and keeps
// what is accepted as UTF-8. Typing, erasing and assignment from code all end in Store, which
// updates the label and placeholder and then raises onValueChanged. Loading writes the text
// directly and leaves the visuals to the Refresh in Awake. Only typed input meets onValidateInput,
// and both typing and erasing need focus.
REGISTER_COMPONENT(InputField);

namespace {

using Type = InputField::ContentType;

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Letters of other scripts count as letters, so names in any language can be typed.
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7); }
// Only ASCII letters change case; an accented letter passes the Name filter but keeps the case it
// was typed in.
char32_t Upper(char32_t c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }
char32_t Lower(char32_t c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }
bool Has(const std::u32string& t, char32_t c) { return t.find(c) != std::u32string::npos; }

char32_t AnyPrintable(const std::u32string&, size_t, char32_t c) { return c < 0x20 || c == 0x7F ? 0 : c; }

// A minus sign goes only at index 0 and only once, and no digit may go in front of it: "1-2"
// filters to "12", while "-12" passes whole.
char32_t Integer(const std::u32string& t, size_t i, char32_t c) {
  if (IsDigit(c)) return i == 0 && Has(t, '-') ? 0 : c;
  return c == '-' && i == 0 && !Has(t, '-') ? c : 0;
}

char32_t Decimal(const std::u32string& t, size_t i, char32_t c) {
  // A second point is refused, and so is one in front of a minus sign: "1.2.3" becomes "1.23".
  if (c == '.') return Has(t, '.') || (i == 0 && Has(t, '-')) ? 0 : c;
  return Integer(t, i, c);
}

char32_t Alphanumeric(const std::u32string&, size_t, char32_t c) { return IsDigit(c) || IsAsciiLetter(c) ? c : 0; }

char32_t Pin(const std::u32string&, size_t, char32_t c) { return IsDigit(c) ? c : 0; }

// Words start with a capital, the rest is lower case; single spaces and apostrophes between.
char32_t Name(const std::u32string& t, size_t i, char32_t c) {
  // The neighbours of the insertion point, 0 at either end of the text.
  char32_t before = i > 0 ? t[i - 1] : 0;
  char32_t after = i < t.size() ? t[i] : 0;
  // "mARY ann" becomes "Mary Ann". An apostrophe does not start a word, so the letter after it is
  // lowered.
  if (IsLetter(c)) return before == 0 || before == ' ' ? Upper(c) : Lower(c);
  if (c == ' ') return before != 0 && before != ' ' && before != '\'' && after != ' ' ? c : 0;
  if (c == '\'') return IsLetter(before) && after != '\'' && !Has(t, '\'') ? c : 0;
  return 0;
}

char32_t Email(const std::u32string& t, size_t i, char32_t c) {
  static const std::u32string kSpecial = U"!#$%&'*+-/=?^_`{|}~";
  if (IsDigit(c) || IsAsciiLetter(c) || Has(kSpecial, c)) return c;
  if (c == '@') return Has(t, '@') ? 0 : c;
  if (c == '.') {
    // Both neighbours count because the index may lie inside the text, although Filter itself only
    // appends.
    bool doubled = (i > 0 && t[i - 1] == '.') || (i < t.size() && t[i] == '.');
    return i == 0 || doubled ? 0 : c;
  }
  return 0;
}

using CharacterFilter = char32_t (*)(const std::u32string&, size_t, char32_t);
// Indexed by ContentType.
constexpr std::array<CharacterFilter, 9> kFilters = {AnyPrintable, AnyPrintable, Integer, Decimal, Alphanumeric,
                                                     Name,         Email,        AnyPrintable, Pin};

}  // namespace

char32_t FilterCharacter(Type type, const std::u32string& text, size_t index, char32_t c) {
  // A negative or too large content type turns into an index past the table, and then every
  // character is refused.
  auto i = static_cast<size_t>(type);
  return i < kFilters.size() ? kFilters[i](text, index, c) : 0;
}

void InputField::ReadFields(FieldReader& f) {
  Selectable::ReadFields(f);
  std::string authored = text_;
  f("contentType", contentType)("characterLimit", characterLimit)("textComponent", textComponent);
  f("placeholder", placeholder)("text", authored);
  // Filtered only after all fields are read, because the result depends on the content type and
  // the limit. No event is raised here.
  text_ = EncodeUtf8(Filter(U"", DecodeUtf8(authored), false));
}

std::u32string InputField::Filter(const std::u32string& current, const std::u32string& typed, bool withValidator) const {
  std::u32string out = current;
  for (char32_t c : typed) {
    // The limit counts code points, not bytes. Text already over it is kept rather than cut.
    if (characterLimit > 0 && out.size() >= static_cast<size_t>(characterLimit)) break;
    char32_t accepted = FilterCharacter(contentType, out, out.size(), c);
    // The validator sees the character as the filter changed it, and its answer is inserted
    // without a second filtering. A 0 drops this character only; the loop goes on with the next.
    if (accepted && withValidator && onValidateInput)
      accepted = onValidateInput(EncodeUtf8(out), static_cast<int>(out.size()), accepted);
    if (accepted) out.push_back(accepted);
  }
  return out;
}

void InputField::SetText(const std::string& text) { Assign(text, true); }
void InputField::SetTextWithoutNotify(const std::string& text) { Assign(text, false); }

void InputField::Assign(const std::string& text, bool notify) {
  Store(EncodeUtf8(Filter(U"", DecodeUtf8(text), false)), notify);
}

void InputField::Store(std::string next, bool notify) {
  if (next == text_) return;
  text_ = std::move(next);
  // The visuals are updated before the event, so listeners find the label matching the text.
  Refresh();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::AppendText(const std::string& typed) {
  if (!focused_ || !IsInteractable()) return;
  // The whole chunk is stored in one go, so typing "abc" at once raises at most one
  // onValueChanged.
  Store(EncodeUtf8(Filter(DecodeUtf8(text_), DecodeUtf8(typed), true)), true);
}

void InputField::Backspace() {
  if (!focused_ || text_.empty()) return;
  // Erasing works on code points: removing one byte could leave half of a multi-byte character
  // behind.
  std::u32string chars = DecodeUtf8(text_);
  chars.pop_back();
  Store(EncodeUtf8(chars), true);
}

std::string InputField::displayText() const {
  bool masked = contentType == ContentType::Password || contentType == ContentType::Pin;
  return masked ? std::string(DecodeUtf8(text_).size(), '*') : text_;
}

void InputField::ActivateInputField() {
  if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again returns early instead
  // of raising onEndEdit twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::Refresh() {
  if (Text* label = textComponent.get()) label->text = displayText();
  if (Graphic* hint = placeholder.get()) hint->SetEnabled(text_.empty());
}

}  // namespace engine
