// CustomerController: creates the motel office's guests from their templates and hands each the
// office and room points of the scene, which a template cannot point at.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/template_ref.h"

namespace game {

class Customer;

class CustomerController : public engine::Behaviour {
 public:
  std::vector<engine::TemplateRef> characterPrefabs;
  std::vector<engine::Ref<engine::GameObject>> officePosition;
  engine::Ref<engine::GameObject> roomPosition;
  engine::Ref<Customer> currentSpawnCharacter;

  void ReadFields(engine::FieldReader& f) override;

  // A guest from a template picked at random, created at `position` and started; none (with a log
  // line) without a template that carries a Customer.
  Customer* SpawningCharacter(engine::Vec3 position);
};

}  // namespace game
