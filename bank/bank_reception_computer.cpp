// The counter computer's authored fields, its registry and its frame step.
#include "bank/bank_reception_computer.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"

namespace game {

REGISTER_COMPONENT(BankReceptionComputer);

namespace {
std::vector<engine::Ref<BankReceptionComputer>>& Registry() {
  static std::vector<engine::Ref<BankReceptionComputer>> computers;
  return computers;
}
}  // namespace

void BankReceptionComputer::ReadFields(engine::FieldReader& f) { f("counterId", counterId)("counterType", counterType); }

void BankReceptionComputer::Awake() { Registry().push_back(this); }

void BankReceptionComputer::OnDestroy() {
  auto& list = Registry();
  list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& r) { return !r || r.get() == this; }), list.end());
}

const std::vector<engine::Ref<BankReceptionComputer>>& BankReceptionComputer::All() { return Registry(); }

BankReceptionComputer* BankReceptionComputer::WithCounterId(int id) {
  for (const auto& c : Registry())
    if (c && c->counterId == id) return c.get();
  return nullptr;
}

void BankReceptionComputer::Start() {}
void BankReceptionComputer::HandleIDVerification() {}
void BankReceptionComputer::Update() {}
void BankReceptionComputer::OnHoverItems() {}
void BankReceptionComputer::OnInteract() {}
void BankReceptionComputer::TurnOffOutline() {}

}  // namespace game
