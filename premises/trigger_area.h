// TriggerArea: an area's trigger volume; it tells the store or the bank when the player walks in or out.
#pragma once
#include "engine/core/behaviour.h"
#include "premises/item_pickand_place.h"

namespace game {

enum class AreaType { SuperStore = 0, Trolley = 1, StorageRoom = 2, Bank = 3 };

class TriggerArea : public engine::Behaviour {
 public:
  AreaType triggerAreaType = AreaType::Bank;
  ObjectRelavance relatedTo = ObjectRelavance::Room;

  void ReadFields(engine::FieldReader& f) override;
  void OnTriggerEnter(engine::Collider* other) override { ReportPlayer(other, true); }
  void OnTriggerExit(engine::Collider* other) override { ReportPlayer(other, false); }

 private:
  void ReportPlayer(engine::Collider* other, bool inside) const;
};

}  // namespace game
