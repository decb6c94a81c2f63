// TriggerDetecter: visitors and the player keep a door open while they stand in its volume; staff
// and the trolley only open it on the way in, and the trolley never closes it.
#include "premises/trigger_detecter.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"

namespace game {
REGISTER_COMPONENT(TriggerDetecter);

namespace {
using DoorCall = void (*)(DoorOpen&);

// Who does what to the door, by the tag of the object that entered, stays in or left the volume.
struct Response {
  const char* tag;
  DoorCall enter;
  DoorCall exit;
  bool stayOpens;
  const char* enterLog;
};
const Response kResponses[] = {
    {"Customer", [](DoorOpen& d) { d.OnCustomerOpenDoor(); }, [](DoorOpen& d) { d.OnCustomerCloseDoor(); }, true, nullptr},
    {"Player", [](DoorOpen& d) { d.OnPlayerEnterTrigger(true); }, [](DoorOpen& d) { d.OnPlayerEnterTrigger(false); }, true,
     nullptr},
    {"Employee", [](DoorOpen& d) { d.OnCustomerOpenDoor(); }, [](DoorOpen& d) { d.OnCustomerCloseDoor(); }, false,
     "Employee triggered"},
    {"trolly", [](DoorOpen& d) { d.OnCustomerOpenDoor(); }, nullptr, false, "trolly triggered"},
};

const Response* ResponseTo(engine::Collider* other) {
  if (!other) return nullptr;
  for (const Response& r : kResponses)
    if (other->gameObject()->CompareTag(r.tag)) return &r;
  return nullptr;
}
}  // namespace

void TriggerDetecter::ReadFields(engine::FieldReader& f) { f("door", door); }

void TriggerDetecter::OnTriggerEnter(engine::Collider* other) {
  const Response* r = ResponseTo(other);
  DoorOpen* d = door.get();
  if (!r || !d) return;
  if (r->enterLog) engine::log::Info("{}", r->enterLog);
  r->enter(*d);
}

void TriggerDetecter::OnTriggerStay(engine::Collider* other) {
  const Response* r = ResponseTo(other);
  if (r && r->stayOpens && door) door->OnStayInTrigger();
}

void TriggerDetecter::OnTriggerExit(engine::Collider* other) {
  const Response* r = ResponseTo(other);
  if (r && r->exit && door) r->exit(*door);
}

}  // namespace game
