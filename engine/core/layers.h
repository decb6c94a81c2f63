// Layers 0 to 31 with names, and masks of them.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kIgnoreRaycast = 2;  // skipped by every ray cast
  static constexpr uint32_t kAll = 0xFFFFFFFFu;

  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  static void SetName(int layer, std::string name);
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
};

}  // namespace engine
