// StaticBox: a box collider standing still in the scene, the scenery the physics, motor and navigation tests use.
#pragma once
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"

namespace testing_support {

inline engine::GameObject* StaticBox(engine::Engine& e, const std::string& name, engine::Vec3 position,
                                     engine::Vec3 size, int layer = 0) {
  engine::GameObject* o = e.CreateObject(name);
  o->layer = layer;
  o->transform().SetPosition(position);
  o->AddComponent<engine::BoxCollider>()->size = size;
  return o;
}

}  // namespace testing_support
