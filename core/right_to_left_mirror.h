// RightToLeftMirror: lays its element out mirrored, left for right with everything under it,
// while the current language reads right to left, so a row of an icon and a text, the HUD's
// counters or a list read from the right. Put on the panels whose order matters; controls that a
// hand finds by place (the look pad, the interact button) keep theirs.
#pragma once
#include <cstdint>

#include "engine/core/behaviour.h"

namespace game {

class RightToLeftMirror : public engine::Behaviour {
 public:
  void Start() override;
  void OnDestroy() override;

 private:
  void Apply();
  int64_t callback_ = 0;
};

}  // namespace game
