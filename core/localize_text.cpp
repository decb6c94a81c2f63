// The localized-text components and the right-to-left wrappers.
#include "core/localize_text.h"

#include "core/localization_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/right_to_left.h"

namespace game {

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
  label->text = Shaped(label->text);
  label->rightToLeft = true;
}

void ArabicFix::FixText(const std::string& text) {
  engine::Text* label = Label();
  if (!label) return;
  const bool shaped = Applies();
  label->text = shaped ? Shaped(text) : text;
  label->rightToLeft = shaped;  // so its lines wrap from the right, first words on top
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

void LocalizeText::OnDestroy() {
  if (LocalizationManager* manager = LocalizationManager::instance; manager && callbackCounter)
    manager->UnRegisterCallback(callbackCounter);
  callbackCounter = 0;
}

void LocalizeText::UpdateText(const std::string& key) {
  textToDisplay = key;
  isInitialized = true;
  if (started_) Show();
}

void LocalizeText::Show() {
  if (!text) return;
  const LocalizationManager* manager = LocalizationManager::instance;
  std::string words = manager ? manager->LocalizeText(textToDisplay) : std::string();
  // The same words in another letter case (language 0, or a key written twice): as the game wrote them.
  if (words.empty() || LocalizationSheet::KeyOf(words) == LocalizationSheet::KeyOf(textToDisplay)) words = textToDisplay;
  if (auto* wrapper = gameObject()->GetComponent<ArabicFix>()) wrapper->FixText(words);
  else text->text = words;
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
