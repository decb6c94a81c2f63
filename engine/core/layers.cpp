// Layer names: the platform's built-in ones, and those the game names.
#include "engine/core/layers.h"

#include <array>

namespace engine {

namespace {
// Layer names live in one shared table of 32 strings that SetName edits in place, so later lookups
// and masks follow the change.
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match layer 3.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (Names()[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  return layer >= 0 && layer < kCount ? Names()[static_cast<size_t>(layer)] : std::string();
}

void Layers::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) Names()[static_cast<size_t>(layer)] = std::move(name);
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  // An unknown name gives -1, whose Bit is 0, so it adds nothing to the mask.
  for (auto n : names) mask |= Bit(NameToLayer(n));
  return mask;
}

}  // namespace engine
