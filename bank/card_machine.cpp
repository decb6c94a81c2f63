// The ID scanner's beam, its wear and breakage, the hammer repair and its saved flag.
#include "bank/card_machine.h"

#include <algorithm>

#include "core/game_controller.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/record_saving.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_renderer.h"
#include "ui/hud_messages.h"

namespace game {

// Runs a counter's scanner through its cycle of wear, breakage and repair. Uses are counted until
// Update finds the capacity reached and breaks the scanner, which swaps its model, lists it for
// the technicians and saves the vault. Hammer taps and the technician's call both end in Repaired,
// which undoes that state. Scanners register themselves in Awake, and the static save and load
// methods walk that registry to copy each flag to or from the vault record.
REGISTER_COMPONENT(CardMachine);

namespace {
std::vector<engine::Ref<CardMachine>>& Registry() {
  // A local static is built on first use, so the list exists whichever scanner wakes first.
  static std::vector<engine::Ref<CardMachine>> machines;
  return machines;
}
void SetRenderers(engine::GameObject* object, bool on) {
  if (!object) return;
  for (engine::MeshRenderer* renderer : object->GetComponents<engine::MeshRenderer>()) renderer->SetEnabled(on);
}
}  // namespace

void CardMachine::ReadFields(engine::FieldReader& f) {
  f("machineID", machineID)("Ray", Ray)("smokeEffect", smokeEffect)("maxTabOnmachine", maxTabOnmachine);
  f("TotalServingCapacity", TotalServingCapacity)("fixingPoint", fixingPoint)("mechineRelatedTo", mechineRelatedTo);
}

void CardMachine::Awake() { Registry().push_back(this); }

void CardMachine::OnDestroy() {
  // Handles whose scanner is already gone are swept out along with this one.
  std::erase_if(Registry(), [this](const auto& r) { return !r || r.get() == this; });
}

const std::vector<engine::Ref<CardMachine>>& CardMachine::All() { return Registry(); }

void CardMachine::Start() { SetRay(false); }

void CardMachine::Update() {
  // With a capacity of 50, the 50th use breaks the scanner at the next Update. EffectiveCapacity
  // is at least 1, so a configured 0 does not break an unused scanner. The machineDamaged test
  // keeps a broken one from breaking again.
  if (!machineDamaged && totalCustomerServed >= EffectiveCapacity()) changeMachineStatus();
  // Watching the flag here, rather than logging where the scanner breaks, also reports one that
  // was loaded as broken. damageEventSent limits it to one event until Repaired clears it.
  if (machineDamaged && !damageEventSent) {
    damageEventSent = true;
    LogEvent("ScannerDamaged", "", 1);
  }
}

void CardMachine::SetRay(bool show) {
  if (Ray) Ray->SetActive(show);
}

void CardMachine::customerServed() {
  if (mechineRelatedTo == BankCounterType::BillingCounter) return;
  ++totalCustomerServed;
}

void CardMachine::ShowBroken(bool broken) {
  if (smokeEffect) smokeEffect->SetActive(broken);
  SetRenderers(gameObject(), !broken);
  engine::Transform& self = gameObject()->transform();
  // The broken model is taken to be the last child, so adding a child after it in the scene would
  // switch the wrong object. Only the renderers change, and the scanner itself stays active.
  if (self.childCount() > 0) SetRenderers(self.GetChild(self.childCount() - 1)->gameObject(), broken);
}

void CardMachine::changeMachineStatus() {
  AddToBrokenScanners();
  totalCustomerServed = 0;
  // Must be set before SaveAllScanners, which copies this flag into the record.
  machineDamaged = true;
  SaveAllScanners();
  SetRay(false);
  ShowBroken(true);
}

// Whoever repairs it, the next breakage starts from a fresh count and reports again.
void CardMachine::Repaired() {
  machineDamaged = false;
  isBeingRepairedByTech = false;
  damageEventSent = false;
  hammerCount = 0;
  totalCustomerServed = 0;
  ShowBroken(false);
  RemoveFromBrokenScanners();
}

void CardMachine::RepairByTechnician() { Repaired(); }

// ---- hover and hammer ----

void CardMachine::OnHoverItems() {
  GameController* game = GameController::instance;
  HudMessages* hud = HudMessages::instance;
  if (!hud || (game && game->currentPicketItem)) return;
  engine::GameObject* tool = game ? game->currentPickedTool.get() : nullptr;
  if (!machineDamaged) hud->DisplayHoverObjectName("Scanner!", true, HoverInstructionType::General);
  else if (!tool) hud->DisplayHoverObjectName("Select Hammer From Tools To Fix Machine!", true, HoverInstructionType::General);
  else if (tool->name == kHammerName) hud->DisplayHoverObjectName("Tap 5 Time On Machine", true, HoverInstructionType::General);
}

void CardMachine::OnInteract() {
  GameController* game = GameController::instance;
  if (isBeingRepairedByTech || (game && game->currentPicketItem)) return;
  engine::GameObject* tool = game ? game->currentPickedTool.get() : nullptr;
  if (!tool) {
    ShowInstruction(kSelectHammer);
    return;
  }
  if (!machineDamaged || tool->name != kHammerName) return;
  // The count carries over between taps and is cleared by Repaired. With maxTabOnmachine at 5,
  // taps one to four return here and the fifth repairs.
  if (++hammerCount < maxTabOnmachine) return;
  Repaired();
  LogEvent("ScannerRepaired", "", 1);
  SaveAllScanners();
}

// ---- saved flag ----

void CardMachine::SaveMachineState(BankLockerManager::LockerSavableData& record) const {
  auto& list = record.savedCardMachines;
  // Entries are matched by machineID alone, so two scanners sharing an ID would share one entry
  // and the last one written would win.
  auto entry = std::find_if(list.begin(), list.end(), [&](const CardMachineData& d) { return d.machineID == machineID; });
  if (entry == list.end()) {
    list.push_back(CardMachineData{machineID, false});
    // push_back may move the list's storage, so the iterator is taken afresh.
    entry = list.end() - 1;
  }
  entry->machineDamaged = machineDamaged;
}

void CardMachine::LoadMachineState(const BankLockerManager::LockerSavableData& record) {
  const auto& list = record.savedCardMachines;
  const auto entry = std::find_if(list.begin(), list.end(), [&](const CardMachineData& d) { return d.machineID == machineID; });
  // A scanner without an entry keeps its present flag and look.
  if (entry != list.end()) {
    machineDamaged = entry->machineDamaged;
    ShowBroken(machineDamaged);
    SetRay(false);
  }
  // The technicians' list is refilled from the loaded flag, and a scanner already on it is not
  // added twice.
  if (machineDamaged) AddToBrokenScanners();
}

void CardMachine::SaveAllScanners() {
  if (BankLockerManager* vault = BankLockerManager::instance) SaveChangeNow([vault] { return vault->SaveCardMachines(); });
}

void CardMachine::WriteAllScanners(BankLockerManager::LockerSavableData& record) {
  for (const auto& machine : Registry())
    if (machine) machine->SaveMachineState(record);
}

void CardMachine::LoadAllScanners(const BankLockerManager::LockerSavableData& record) {
  for (const auto& machine : Registry())
    if (machine) machine->LoadMachineState(record);
}

}  // namespace game
