// Controllerinputmanager: the input glue of the player rig — joystick to movement, look pad to the
// camera, and the footsteps while the body walks.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/input/joystick.h"
#include "premises/camerafollow.h"
#include "premises/charactercontroller.h"

namespace game {

class Controllerinputmanager : public engine::Behaviour {
 public:
  engine::Ref<Charactercontroller> Character;
  engine::Ref<Camerafollow> CharacterCamera;
  engine::Ref<engine::Joystick> joystick;
  engine::Ref<engine::AudioSource> audioSource;
  std::shared_ptr<engine::AudioClip> footstep1;
  std::shared_ptr<engine::AudioClip> footstep2;
  float footstepInterval = 0.2f;
  bool isWalking = false;
  bool isFootstep1 = true;
  float footstepTimer = 0;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

  void MakePlayerJump();
  void StopJump();
  bool IsPlayerWalking() const;

 private:
  void PlayFootstep();

  engine::CharacterInputs lastInputs_;
};

}  // namespace game
