// Attaching the localized-text components to labels as they appear.
#include "core/label_localizer.h"

#include "core/localize_text.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace game {

void LabelLocalizer::AttachToNewLabels(engine::Engine& engine) {
  size_t labels = 0;
  engine.ForEachObjectOfType<engine::Text>([&labels](engine::Text&) { ++labels; }, true);
  if (labels == labelsSeen_) return;
  labelsSeen_ = labels;
  engine.ForEachObjectOfType<engine::Text>(
      [](engine::Text& label) {
        engine::GameObject* owner = label.gameObject();
        if (owner->GetComponent<LocalizeText>() || owner->GetComponent<UnlocalizedText>()) return;
        if (!owner->GetComponent<ArabicFix>()) owner->AddComponent<FixArabicLegacyText>();
        owner->AddComponent<LocalizeText>();
      },
      true);
}

}  // namespace game
