// The broom's swing: shown with its "hit" pose for half a second, then put away.
#include "premises/player_weapons_interaction.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

REGISTER_COMPONENT(PlayerWeaponsInteraction);

void PlayerWeaponsInteraction::ReadFields(engine::FieldReader& f) { f("Broom", Broom); }

void PlayerWeaponsInteraction::Start() {
  if (Broom) Broom->SetActive(false);
}

void PlayerWeaponsInteraction::MakeBroomHit() {
  if (!Broom) return;
  Broom->SetActive(true);
  if (auto* anim = Broom->GetComponent<engine::Animator>()) {
    anim->SetEnabled(true);
    anim->SetBool("hit", true);
  }
  // The swing itself: the broom tipped forward while it is out.
  Broom->transform().SetLocalEulerAngles({60, 0, 0});
  if (auto* audio = Broom->GetComponent<engine::AudioSource>()) audio->Play();
  Invoke([this] { DisableHit(); }, kSwingSeconds);
}

void PlayerWeaponsInteraction::DisableHit() {
  if (!Broom) return;
  if (auto* anim = Broom->GetComponent<engine::Animator>()) {
    anim->SetBool("hit", false);
    anim->SetEnabled(false);
  }
  Broom->transform().SetLocalEulerAngles({0, 0, 0});
  Broom->SetActive(false);
}

bool PlayerWeaponsInteraction::Swinging() const { return Broom && Broom->activeSelf(); }

}  // namespace game
