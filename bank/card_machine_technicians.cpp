// The ID scanner on the technicians' list of broken scanners.
#include <algorithm>

#include "bank/card_machine.h"
#include "staff/technician_manager.h"

namespace game {

// Keeps a scanner's place on the technicians' shared list. Adding skips a scanner already there,
// so breaking and loading can both ask for it, removal also drops dead handles, and without a
// TechnicianManager neither does anything.
void CardMachine::AddToBrokenScanners() {
  if (TechnicianManager* technicians = TechnicianManager::instance) {
    auto& list = technicians->brokenScanners;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  }
}

void CardMachine::RemoveFromBrokenScanners() {
  if (TechnicianManager* technicians = TechnicianManager::instance)
    std::erase_if(technicians->brokenScanners, [this](const engine::Ref<CardMachine>& m) { return !m || m.get() == this; });
}

}  // namespace game
