// Mirroring a panel's layout with the language's direction.
#include "core/right_to_left_mirror.h"

#include "core/localization_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace game {

// Keeps its element's mirrored flag in step with the language: set once at Start, then again
// whenever the localization manager calls back.
REGISTER_COMPONENT(RightToLeftMirror);

void RightToLeftMirror::Start() {
  Apply();
  if (LocalizationManager* manager = LocalizationManager::instance) callback_ = manager->RegisterCallback([this] { Apply(); });
}

void RightToLeftMirror::OnDestroy() {
  // The registered callback captures this component, so it is removed before the component goes; 0
  // means none was registered.
  if (LocalizationManager* manager = LocalizationManager::instance; manager && callback_) manager->UnRegisterCallback(callback_);
  callback_ = 0;
}

void RightToLeftMirror::Apply() {
  const LocalizationManager* manager = LocalizationManager::instance;
  if (engine::RectTransform* rect = engine::RectTransform::Of(*gameObject()))
    rect->mirrored = manager && manager->IsArabicStyleLanguage();
}

}  // namespace game
