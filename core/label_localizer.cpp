// Attaching the localized-text components to labels as they appear.
#include "core/label_localizer.h"

#include "core/localize_text.h"
#include "core/localize_world_text.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/text_mesh.h"
#include "engine/ui/text.h"

namespace game {

// Compares the engine's running counts of added labels and world texts with those of the last
// pass, and returns when neither has moved. Otherwise it walks the objects of both types again,
// old ones included, so the checks for an existing component are what keep a later pass from
// adding a second one. The counts are stored as read before the walk, so a label added during it
// still triggers the next call.
void LabelLocalizer::AttachToNewLabels(engine::Engine& engine) {
  const uint64_t labels = engine.ObjectsOfTypeAdded<engine::Text>();
  const uint64_t worldTexts = engine.ObjectsOfTypeAdded<engine::TextMesh>();
  if (labels == labelsSeen_ && worldTexts == worldTextsSeen_) return;
  labelsSeen_ = labels;
  worldTextsSeen_ = worldTexts;
  engine.ForEachObjectOfType<engine::Text>(
      [](engine::Text& label) {
        engine::GameObject* owner = label.gameObject();
        // UnlocalizedText opts a label out: it gets neither the wrapper nor LocalizeText.
        if (owner->GetComponent<LocalizeText>() || owner->GetComponent<UnlocalizedText>()) return;
        if (!owner->GetComponent<ArabicFix>()) owner->AddComponent<FixArabicLegacyText>();
        owner->AddComponent<LocalizeText>();
      },
      true);
  engine.ForEachObjectOfType<engine::TextMesh>(
      [](engine::TextMesh& text) {
        engine::GameObject* owner = text.gameObject();
        if (!owner->GetComponent<LocalizeWorldText>() && !owner->GetComponent<UnlocalizedText>())
          owner->AddComponent<LocalizeWorldText>();
      },
      true);
}

}  // namespace game
