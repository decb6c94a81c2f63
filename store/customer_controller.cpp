// Creating the motel office's guests.
#include "store/customer_controller.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "store/customer.h"

namespace game {

// Creates a guest from a randomly chosen template and copies the scene's office and room points
// into it before starting it.
REGISTER_COMPONENT(CustomerController);

void CustomerController::ReadFields(engine::FieldReader& f) {
  f("characterPrefabs", characterPrefabs)("officePosition", officePosition)("roomPosition", roomPosition);
}

Customer* CustomerController::SpawningCharacter(engine::Vec3 position) {
  if (characterPrefabs.empty()) {
    engine::log::Error("The motel office has no guest templates");
    return nullptr;
  }
  // The empty check above guarantees at least one index to draw; with three templates the index
  // must be 0, 1 or 2.
  const auto& chosen = characterPrefabs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(characterPrefabs.size())))];
  engine::GameObject* object = engine::Instantiate(chosen.name, position, engine::Quat{1, 0, 0, 0});
  Customer* guest = object ? object->GetComponent<Customer>() : nullptr;
  if (!guest) {
    // Either the object was not created or it has no Customer. An object that does exist is
    // destroyed here so that it does not stay in the scene, and currentSpawnCharacter keeps its
    // earlier value.
    engine::log::Error("The motel office's guest template '{}' carries no Customer", chosen.name);
    if (object) engine::Destroy(object);
    return nullptr;
  }
  object->SetActive(true);
  guest->officePosition = officePosition;
  guest->roomPosition = roomPosition;
  guest->InitilizeCustomer();
  currentSpawnCharacter = guest;
  return guest;
}

}  // namespace game
