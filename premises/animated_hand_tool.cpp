// The dust bin's, mop's and hammer's swing and sound.
#include "premises/animated_hand_tool.h"

#include "core/sound_controller.h"
#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace game {
// Runs the three tools through one PerformAction; they differ in the trigger, sound field name and
// order given to the constructor.
REGISTER_COMPONENT(DustBinTool);
REGISTER_COMPONENT(BrushTool);
REGISTER_COMPONENT(HammerTool);

void AnimatedHandTool::ReadFields(engine::FieldReader& f) {
  engine::AudioClip::Read(f, soundField_, toolSound);
}

void AnimatedHandTool::PlayTrigger() {
  // Without an Animator the swing is skipped but the sound call still runs.
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetTrigger(trigger_);
}

void AnimatedHandTool::PerformAction() {
  // The mop takes this branch, the others the later one.
  if (soundFirst_) SoundController::Play(toolSound);
  PlayTrigger();
  if (!soundFirst_) SoundController::Play(toolSound);
}

}  // namespace game
