// Input fields: content-type filters, limits, custom character checks and edit events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/key.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "support/ui_test.h"

using Type = engine::InputField::ContentType;
using testing_support::UiTest;

namespace {

// Builds the fields for the tests below; Typed goes through the focused typing path, while the
// later tests call the setters or inject input themselves.
class UiInputFieldTest : public UiTest {
 protected:
  engine::InputField* Field(Type type) {
    auto* field = ElementWith<engine::InputField>("Field", {100, 100}, {300, 50});
    field->gameObject()->AddComponent<engine::Image>();
    field->contentType = type;
    return field;
  }
  // Types `typed` into a focused field, character by character.
  std::string Typed(Type type, const std::string& typed) {
    // Every call makes its own field, so no text carries over from one case to the next.
    // Activation has to come before AppendText, which changes nothing on an unfocused field, and
    // the text is copied out before the field is destroyed.
    engine::InputField* field = Field(type);
    field->ActivateInputField();
    field->AppendText(typed);
    std::string out = field->text();
    engine::Destroy(field->gameObject());
    Step();
    return out;
  }
};

}  // namespace

TEST_F(UiInputFieldTest, EachContentTypeKeepsOnlyWhatItAllows) {
  struct Case {
    Type type;
    std::string typed;
    std::string kept;
  };
  // Refused characters are dropped and the rest of the string goes on: the second point of
  // "-3.1.4x" goes, but the 4 after it stays. Name also fixes case and drops a leading space or
  // apostrophe and a doubled space; a letter after an apostrophe stays small, as in "O'neil".
  const Case cases[] = {
      {Type::Standard, "Bank of Larks 7!", "Bank of Larks 7!"},
      {Type::Standard, "two\nlines\t", "twolines"},
      {Type::IntegerNumber, "-12a3", "-123"},
      {Type::IntegerNumber, "4-5--6", "456"},   // a minus only first
      {Type::DecimalNumber, "-3.1.4x", "-3.14"},  // one point
      {Type::DecimalNumber, ".5", ".5"},
      {Type::Alphanumeric, "Ab 1_ü2", "Ab12"},
      {Type::Pin, "12ab34", "1234"},
      {Type::Name, "jOHN  o'neil", "John O'neil"},
      {Type::Name, " 'x", "X"},
      {Type::EmailAddress, "a..b@@c.d e", "a.b@c.de"},
      {Type::Password, "s3cret pw", "s3cret pw"},
  };
  for (const Case& c : cases) EXPECT_EQ(Typed(c.type, c.typed), c.kept) << static_cast<int>(c.type) << " " << c.typed;
}

TEST_F(UiInputFieldTest, LimitsSettersAndMaskedDisplay) {
  engine::InputField* field = Field(Type::Pin);
  auto* label = ElementWith<engine::Text>("Label", {0, 0}, {300, 50}, field->transform());
  auto* hint = ElementWith<engine::Text>("Hint", {0, 0}, {300, 50}, field->transform());
  field->textComponent = label;
  field->placeholder = hint;
  field->characterLimit = 4;
  std::vector<std::string> changes;
  auto watchChanges = field->onValueChanged.Subscribe([&](const std::string& t) { changes.push_back(t); });

  // Filtering comes before the limit of 4: the x is dropped without using up a place, so 9, 8, 7
  // and 6 fit. Cutting first would leave "98x7" and then only "987".
  field->SetText("98x7654");  // the setter filters too
  EXPECT_EQ(field->text(), "9876");
  EXPECT_EQ(label->text, "****");
  EXPECT_FALSE(hint->enabled());
  field->SetText("9876");  // unchanged: no event
  field->SetTextWithoutNotify("");
  EXPECT_TRUE(hint->enabled());
  // Three setter calls give one event: the second repeats the text and the third is the silent
  // setter, which still brings the hint back.
  EXPECT_EQ(changes, (std::vector<std::string>{"9876"}));

  field->AppendText("12");  // not focused: typing goes nowhere
  EXPECT_EQ(field->text(), "");
}

TEST_F(UiInputFieldTest, ACustomCheckCanChangeOrRefuseEachTypedCharacter) {
  engine::InputField* field = Field(Type::Standard);
  // Returning 0 refuses the character, and any other result is what gets inserted. Small letters
  // move down by 32, so 'm' (109) becomes 'M' (77); the space passes unchanged.
  field->onValidateInput = [](const std::string&, int, char32_t c) -> char32_t {
    if (c == '#') return 0;
    return c >= 'a' && c <= 'z' ? c - 32 : c;
  };
  field->ActivateInputField();
  field->AppendText("my #bank");
  EXPECT_EQ(field->text(), "MY BANK");
  field->SetText("lower");  // set by code: not a typed character
  EXPECT_EQ(field->text(), "lower");
}

TEST_F(UiInputFieldTest, TappingTypingAndReturnGiveValueChangedAndEndEdit) {
  engine::InputField* field = Field(Type::IntegerNumber);
  std::vector<std::string> changed, ended;
  auto watchChanged = field->onValueChanged.Subscribe([&](const std::string& t) { changed.push_back(t); });
  auto watchEnded = field->onEndEdit.Subscribe([&](const std::string& t) { ended.push_back(t); });

  Tap({150, 120});
  // Asserted, not just expected, because the text injected below reaches the field only while it
  // has focus.
  ASSERT_TRUE(field->isFocused());
  Step();
  EXPECT_TRUE(input().textInputWanted);
  // Both pieces arrive before the same Step, so they give a single change event, "150", with the x
  // filtered out and no event for each character.
  input().InjectText("1");
  input().InjectText("5x0");
  Step();
  input().InjectKey(engine::Key::Backspace, true);
  input().InjectKey(engine::Key::Backspace, false);
  // Press and release are both queued before these two frames, and one tap of the key removes just
  // one character: "150" becomes "15".
  Step(2);
  EXPECT_EQ(field->text(), "15");
  input().InjectKey(engine::Key::Return, true);
  Step();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(changed, (std::vector<std::string>{"150", "15"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"15"}));

  Tap({150, 120});
  Tap({900, 600});  // a tap elsewhere ends the edit too
  EXPECT_FALSE(field->isFocused());
  // The second edit changed no text, yet it still reports its end.
  EXPECT_EQ(ended.size(), 2u);
  Step();
  EXPECT_FALSE(input().textInputWanted);
}
