// The localized-text components and the right-to-left wrappers.
#include "core/localize_text.h"

#include "core/localization_manager.h"
#include "core/localized_words.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/right_to_left.h"

namespace game {

// Keeps a label showing the translation of its key. Start takes the key from the label unless
// UpdateText set one earlier; Show then looks up the words and writes them, through an ArabicFix
// on the same object if there is one. LateUpdate compares the label with what Show last left there
// and takes a difference as a new key. The manager's callback shows the current key again.
REGISTER_COMPONENT(LocalizeText);
REGISTER_COMPONENT(LocalizeTextMeshPro);
REGISTER_COMPONENT(ArabicFix);
REGISTER_COMPONENT(FixArabicLegacyText);
REGISTER_COMPONENT(FixArabicTextMeshPro);
REGISTER_COMPONENT(UnlocalizedText);

void ArabicFix::ReadFields(engine::FieldReader& f) {
  f("showTashkeel", showTashkeel)("useHinduNumbers", useHinduNumbers)("ignoreSelectedLanguage", ignoreSelectedLanguage);
}

bool ArabicFix::Applies() const {
  const LocalizationManager* manager = LocalizationManager::instance;
  return ignoreSelectedLanguage || (manager && manager->IsArabicStyleLanguage());
}

std::string ArabicFix::Shaped(const std::string& text) const {
  return engine::ShapeRightToLeft(text, {showTashkeel, useHinduNumbers});
}

engine::Text* ArabicFix::Label() { return gameObject()->GetComponent<engine::Text>(); }

void ArabicFix::FixText() {
  engine::Text* label = Label();
  if (!label || !Applies()) return;
  // The direction is read from the text as written, before the next line replaces it with the
  // shaped form.
  label->rightToLeft = engine::StartsRightToLeft(label->text.get());
  label->text = Shaped(label->text);
}

void ArabicFix::FixText(const std::string& text) {
  engine::Text* label = Label();
  if (!label) return;
  // When shaping does not apply, rightToLeft is cleared as well, so a label shaped earlier goes
  // back to left-to-right.
  const bool shaped = Applies();
  label->text = shaped ? Shaped(text) : text;
  // A paragraph that reads from the right wraps from there, its first words on top; Latin words
  // (a name, a number) in a right-to-left language stay a left-to-right paragraph.
  label->rightToLeft = shaped && engine::StartsRightToLeft(text);
}

void LocalizeText::Start() {
  if (!text) text = gameObject()->GetComponent<engine::Text>();
  started_ = true;
  if (!isInitialized && text) textToDisplay = text->text;
  Show();
  if (LocalizationManager* manager = LocalizationManager::instance)
    callbackCounter = manager->RegisterCallback([this] { OnUpdateLanguage(); });
}

void LocalizeText::LateUpdate() {
  if (started_ && text && text->text.get() != shown_) UpdateText(text->text);
}

// A callbackCounter of 0 means nothing is registered, as when no manager existed at Start.
void LocalizeText::OnDestroy() {
  if (LocalizationManager* manager = LocalizationManager::instance; manager && callbackCounter)
    manager->UnRegisterCallback(callbackCounter);
  callbackCounter = 0;
}

// Before Start the key is only stored; isInitialized then keeps Start from replacing it with the
// label's own text.
void LocalizeText::UpdateText(const std::string& key) {
  textToDisplay = key;
  isInitialized = true;
  if (started_) Show();
}

void LocalizeText::Show() {
  if (!text) return;
  const std::string words = LocalizedWords(LocalizationManager::instance, textToDisplay);
  if (auto* wrapper = gameObject()->GetComponent<ArabicFix>()) wrapper->FixText(words);
  else text->text = words;
  // Read back from the label because the wrapper may have shaped the words: with the plain words
  // kept here, LateUpdate would take the shaped text for a new key.
  shown_ = text->text;
}

void LocalizeText::OnUpdateLanguage() { UpdateText(textToDisplay); }

void LocalizeTextMeshPro::OnUpdateLanguage() {
  const engine::Transform* parent = transform()->parent();
  engine::log::Info("{}{}{} {}", gameObject()->name, parent ? "------" : "",
                    parent ? parent->gameObject()->name : std::string(), textToDisplay);
  LocalizeText::OnUpdateLanguage();
}

}  // namespace game
