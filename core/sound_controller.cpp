// The sound controller: switches stored in the preferences and applied to its two sources.
#include "core/sound_controller.h"

#include "bank/bank_manager.h"
#include "core/game_play_sound.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/prefs.h"
#include "engine/core/singleton.h"

namespace game {

// Keeps the sound and music switches as flags, writes each change to the preferences, and drives
// two audio sources from them. Interaction clips are checked against isSoundOn when they are
// requested, while the change handlers also reach outside this class to silence the game sound and
// the bank music.
SoundController* SoundController::instance = nullptr;
REGISTER_COMPONENT(SoundController);

void SoundController::ReadFields(engine::FieldReader& f) {
  f("bgMusicPlayer", bgMusicPlayer)("interactionSoundPlayer", interactionSoundPlayer);
}

void SoundController::Awake() {
  if (!engine::KeepFirstInstance(instance, this)) return;
  engine::DontDestroyOnLoad(gameObject());
}

void SoundController::OnDestroy() { engine::ReleaseInstance(instance, this); }

void SoundController::OnPlayInteractionSound(const std::shared_ptr<engine::AudioClip>& clip) {
  if (isSoundOn && clip && interactionSoundPlayer) interactionSoundPlayer->PlayOneShot(clip);
}

void SoundController::OnSoundChanged(int _val) {
  engine::Prefs::SetInt(kSoundKey, _val);
  isSoundOn = _val == 1;
  if (isSoundOn) return;
  if (interactionSoundPlayer) interactionSoundPlayer->Stop();
  if (GamePlaySound::instance && GamePlaySound::instance->gameSound) GamePlaySound::instance->gameSound->Stop();
}

void SoundController::OnMusicChanged(int _val) {
  engine::Prefs::SetInt(kMusicKey, _val);
  isMusicOn = _val == 1;
  // Comes before the bgMusicPlayer check, so the bank music stops even when no background source
  // is bound.
  if (!isMusicOn && BankManager::instance) BankManager::instance->StopBankMusic();
  if (!bgMusicPlayer) return;
  // A track that is already playing is left alone, so receiving 1 twice does not issue a second
  // Play.
  if (isMusicOn && !bgMusicPlayer->isPlaying()) bgMusicPlayer->Play();
  else if (!isMusicOn) bgMusicPlayer->Stop();
}

}  // namespace game
