// The current quality level and what each level draws.
#include "engine/graphics/quality_settings.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {
// Keeps one level for the whole process and looks up its drawing figures in tables with one entry
// per level. SetQualityLevel clamps before storing, which keeps those lookups in bounds.
int gLevel = QualitySettings::kHigh;
constexpr int kSegments[] = {12, 20, 32};
constexpr float kParticleShare[] = {0.35f, 0.7f, 1.0f};
}  // namespace

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> n{"Low", "Medium", "High"};
  return n;
}

int QualitySettings::GetQualityLevel() { return gLevel; }

void QualitySettings::SetQualityLevel(int level) {
  const int clamped = std::clamp(level, kLow, kHigh);
  if (clamped != level) log::Warning("Quality level {} does not exist; using {}", level, clamped);
  gLevel = clamped;
}

// Levels count from 1 and the array from 0: level 2 reads entry 1, which is 20.
int QualitySettings::CurveSegments() { return kSegments[gLevel - 1]; }
float QualitySettings::ParticleShare() { return kParticleShare[gLevel - 1]; }

}  // namespace engine
