// World texts following the language.
#include "core/localize_world_text.h"

#include "core/localization_manager.h"
#include "core/localized_words.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/graphics/text_mesh.h"
#include "engine/ui/right_to_left.h"

namespace game {

REGISTER_COMPONENT(LocalizeWorldText);

void LocalizeWorldText::Start() {
  mesh_ = gameObject()->GetComponent<engine::TextMesh>();
  if (!mesh_) return;
  key_ = mesh_->text;
  Show();
  if (LocalizationManager* manager = LocalizationManager::instance) callback_ = manager->RegisterCallback([this] { Show(); });
}

void LocalizeWorldText::LateUpdate() {
  if (!mesh_ || mesh_->text == shown_) return;
  key_ = mesh_->text;
  Show();
}

void LocalizeWorldText::OnDestroy() {
  if (LocalizationManager* manager = LocalizationManager::instance; manager && callback_) manager->UnRegisterCallback(callback_);
  callback_ = 0;
}

void LocalizeWorldText::Show() {
  if (!mesh_) return;
  const LocalizationManager* manager = LocalizationManager::instance;
  std::string words = LocalizedWords(manager, key_);
  // A world text is one line or a few short ones: shaped in place, no wrapping to follow.
  if (manager && manager->IsArabicStyleLanguage()) words = engine::ShapeRightToLeft(words);
  mesh_->text = words;
  shown_ = words;
}

}  // namespace game
