// A bank-sized hall of static colliders for the physics and navigation benchmarks.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"

namespace bench_support {

// A seeded engine writing to a scratch folder.
inline std::unique_ptr<engine::Engine> StartEngine(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("larkfield-bench-" + name);
  std::filesystem::create_directories(dir);
  engine::EngineOptions options;
  options.persistentDataPath = dir.string();
  options.seeded = true;
  options.seed = 42;
  return std::make_unique<engine::Engine>(options);
}

inline engine::GameObject* StaticBox(engine::Engine& e, engine::Vec3 position, engine::Vec3 size) {
  engine::GameObject* o = e.CreateObject("Box");
  o->transform().SetPosition(position);
  o->AddComponent<engine::BoxCollider>()->size = size;
  return o;
}

// 40 × 30 m: floor, outer walls with a doorway, a partition with two openings, a row of ten
// counters, forty waiting chairs, six machines and twenty round plants.
inline void BuildBankRoom(engine::Engine& e) {
  using engine::Vec3;
  StaticBox(e, {0, -0.5f, 0}, {40, 1, 30});
  StaticBox(e, {0, 2, 15}, {40, 4, 0.3f});
  StaticBox(e, {-20, 2, 0}, {0.3f, 4, 30});
  StaticBox(e, {20, 2, 0}, {0.3f, 4, 30});
  StaticBox(e, {-11.5f, 2, -15}, {17, 4, 0.3f});  // doorway between x = -3 and 3
  StaticBox(e, {11.5f, 2, -15}, {17, 4, 0.3f});
  StaticBox(e, {-14, 2, 5}, {12, 4, 0.3f});  // partition, openings at x -8..-4 and 8..12
  StaticBox(e, {2, 2, 5}, {12, 4, 0.3f});
  StaticBox(e, {16, 2, 5}, {8, 4, 0.3f});
  for (int i = 0; i < 10; ++i) StaticBox(e, {-18 + static_cast<float>(i) * 4.0f, 0.55f, 9}, {2, 1.1f, 0.8f});
  for (int i = 0; i < 40; ++i)
    StaticBox(e, {-15 + static_cast<float>(i % 10) * 3.0f, 0.45f, -4.0f - static_cast<float>(i / 10) * 2.5f}, {0.5f, 0.9f, 0.5f});
  for (int i = 0; i < 6; ++i) StaticBox(e, {-17 + static_cast<float>(i) * 1.5f, 1, -13}, {1, 2, 0.8f});
  for (int i = 0; i < 20; ++i) {
    engine::GameObject* plant = e.CreateObject("Plant");
    plant->transform().SetPosition({-19 + static_cast<float>(i % 2) * 38.0f, 0.5f, -13 + static_cast<float>(i / 2) * 2.6f});
    if (i % 2)
      plant->AddComponent<engine::SphereCollider>()->radius = 0.4f;
    else
      plant->AddComponent<engine::CapsuleCollider>()->height = 1.5f;
  }
}

}  // namespace bench_support
