// LocalizeText and LocalizeTextMeshPro: a label that shows its key's translation in the current
// language, refreshed by the localization manager's runs; ArabicFix and its two subclasses shape
// a label's text right to left when the language asks for it.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class ArabicFix : public engine::Behaviour {
 public:
  bool showTashkeel = true;
  bool useHinduNumbers = true;
  bool ignoreSelectedLanguage = false;

  void ReadFields(engine::FieldReader& f) override;
  // Shapes the label's current text in place when shaping applies.
  virtual void FixText();
  // Writes the text to the label, shaped when shaping applies.
  virtual void FixText(const std::string& text);

 protected:
  bool Applies() const;
  std::string Shaped(const std::string& text) const;
  engine::Text* Label();
};

class FixArabicLegacyText : public ArabicFix {
 public:
  void FixText() override { ArabicFix::FixText(); }
  void FixText(const std::string& text) override { ArabicFix::FixText(text); }
};

// Our rich-text labels are the same Text component with markup on.
class FixArabicTextMeshPro : public ArabicFix {
 public:
  void FixText() override { ArabicFix::FixText(); }
  void FixText(const std::string& text) override { ArabicFix::FixText(text); }
};

class LocalizeText : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;
  std::string textToDisplay;
  int64_t callbackCounter = 0;
  bool isInitialized = false;

  void Start() override;
  // The game wrote new words to the label since it was last shown: they become the key.
  void LateUpdate() override;
  void OnDestroy() override;

  void UpdateText(const std::string& key);
  virtual void OnUpdateLanguage();
  // What this component last put on the label.
  const std::string& shownText() const { return shown_; }

 private:
  void Show();
  bool started_ = false;
  std::string shown_;
};

// Marks a label whose words are shown as given (language names, what the player typed): no
// localized-text component is attached to it.
class UnlocalizedText : public engine::Behaviour {};

class LocalizeTextMeshPro : public LocalizeText {
 public:
  void OnUpdateLanguage() override;
};

}  // namespace game
