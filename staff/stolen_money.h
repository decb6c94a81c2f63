// StolenMoney: a thief's dropped loot: the player walks into it to take the money back.
#pragma once
#include "engine/core/behaviour.h"

namespace game {

class StolenMoney : public engine::Behaviour {
 public:
  int moneytoAddBack = 0;

  void ReadFields(engine::FieldReader& f) override;
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
