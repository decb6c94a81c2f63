// UppercaseInputForBankNameCustomization: makes a bank name field turn every typed letter upper case.
#pragma once
#include "engine/core/behaviour.h"

namespace game {

class UppercaseInputForBankNameCustomization : public engine::Behaviour {
 public:
  void Awake() override;
};

}  // namespace game
