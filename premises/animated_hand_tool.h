// AnimatedHandTool: the dust bin, mop and hammer — hand tools whose action is an animator trigger and a sound.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "premises/i_tool_action.h"

namespace game {

class AnimatedHandTool : public engine::Behaviour, public IToolAction {
 public:
  std::shared_ptr<engine::AudioClip> toolSound;

  void ReadFields(engine::FieldReader& f) override;
  void PerformAction() override;
  // These tools do nothing on their own; only the paint brush is used automatically.
  void AutoPerformAction() override {}

 protected:
  AnimatedHandTool(const char* trigger, const char* soundField, bool soundFirst)
      : trigger_(trigger), soundField_(soundField), soundFirst_(soundFirst) {}

 private:
  void PlayTrigger();
  const char* trigger_;
  const char* soundField_;
  bool soundFirst_;
};

class DustBinTool : public AnimatedHandTool {
 public:
  DustBinTool() : AnimatedHandTool("DustBinHit", "toolSound", false) {}
};

// The mop: its sound starts before the swing.
class BrushTool : public AnimatedHandTool {
 public:
  BrushTool() : AnimatedHandTool("PlayBrush", "brushToolSound", true) {}
};

class HammerTool : public AnimatedHandTool {
 public:
  HammerTool() : AnimatedHandTool("PlayHammer", "toolSound", false) {}
};

}  // namespace game
