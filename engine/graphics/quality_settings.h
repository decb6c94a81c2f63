// QualitySettings: the three graphics quality levels (1 low, 2 medium, 3 high) and the current one.
// The renderer reads the level each frame; it sets how round curved shapes are drawn and how
// many particles are shown.
#pragma once
#include <string>
#include <vector>

namespace engine {

class QualitySettings {
 public:
  static constexpr int kLow = 1, kMedium = 2, kHigh = 3;

  static const std::vector<std::string>& names();
  static int GetQualityLevel();
  // Levels outside 1..3 are clamped, with a warning.
  static void SetQualityLevel(int level);

  // What a level means to the renderer.
  static int CurveSegments();
  static float ParticleShare();  // fraction of particles drawn
};

}  // namespace engine
