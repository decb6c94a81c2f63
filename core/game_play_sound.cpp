// The game scene's clip player.
#include "core/game_play_sound.h"

#include "core/sound_controller.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"

namespace game {

// Plays clips for the game scene through one shared audio source, so each new clip replaces the
// one before it on that source.
GamePlaySound* GamePlaySound::instance = nullptr;
REGISTER_COMPONENT(GamePlaySound);

void GamePlaySound::ReadFields(engine::FieldReader& f) { f("gameSound", gameSound); }

void GamePlaySound::Awake() {
  engine::TakeNewestInstance(instance, this);
  // An authored source takes precedence over one on the same object; with neither, GameSound does
  // nothing.
  if (!gameSound) gameSound = gameObject()->GetComponent<engine::AudioSource>();
}

void GamePlaySound::OnDestroy() { engine::ReleaseInstance(instance, this); }

void GamePlaySound::GameSound(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!gameSound) return;
  // The clip is assigned even while sound is off; only playback is held back.
  gameSound->clip = clip;
  if (SoundController::SoundOn()) gameSound->Play();
}

}  // namespace game
