// The vault registry: its start-up restore, the four save actions and the staff's queries.
#include "bank/bank_locker_manager.h"

#include <algorithm>
#include <cmath>

#include "bank/bank_brief_case.h"
#include "bank/bank_locker_point.h"
#include "bank/bank_lockers.h"
#include "bank/bank_safe.h"
#include "bank/card_machine.h"
#include "bank/deposit_notes.h"
#include "bank/money_box.h"
#include "bank/vault_entry_indexes.h"
#include "core/game_controller.h"
#include "core/record_saving.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "premises/items_saving_manager.h"

namespace game {

// Keeps the vault's saved record in step with the scene: note stacks in safes and trays, card
// scanners and briefcases in lockers. The start-up routine loads the record, puts the saved
// objects back into their slots and only then registers the save actions. A save goes the other
// way, rebuilding lists from what stands in the scene and writing the whole shared record. Staff
// reach safes and lockers by index through the queries at the end, and bought trays join the tray
// list under ids that the record then uses.
BankLockerManager* BankLockerManager::instance = nullptr;
REGISTER_COMPONENT(BankLockerManager);

namespace {
// Frames the start-up waits for the note-stack template before it goes on without restoring stacks.
constexpr int kTemplateWaitFrames = 120;

bool Finite(const engine::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const engine::Quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
// Checks all three parts, since one NaN or infinity is enough to put the restored object out of
// place.
bool FinitePose(const SlotPose& p) { return Finite(p.position) && Finite(p.rotation) && Finite(p.scale); }
// A saved rotation of all zeros (never written for a filled slot, but possible in a damaged file).
engine::Quat UsableRotation(const engine::Quat& q) {
  // Scales the rotation to length 1, as a saved one may have drifted. Near zero length, where
  // dividing would give no usable numbers, no rotation is used; the first number of the quaternion
  // is w.
  const float len = glm::length(q);
  return len > 1e-6f ? q / len : engine::Quat(1, 0, 0, 0);
}

void StorePose(SlotPose& out, const engine::Vec3& position, const engine::Quat& rotation, const engine::Vec3& scale) {
  out.position = position;
  out.rotation = rotation;
  out.scale = scale;
}

// The test for what a slot really holds: a stack or briefcase is the first child of its slot's
// object. A null object reads as empty.
engine::GameObject* FirstChild(const engine::GameObject* o) {
  return o && o->transform().childCount() > 0 ? o->transform().GetChild(0)->gameObject() : nullptr;
}

// Turns away -1, which the look-ups here return for none, along with anything past the end.
bool InRange(int index, size_t count) { return index >= 0 && index < static_cast<int>(count); }

// Takes a pointer to the member so that stacks and briefcases share one look-up. Empty stands both
// for no controller yet and for a template without a name, and callers treat the two alike.
std::string TemplateName(engine::TemplateRef GameController::*which) {
  const GameController* game = GameController::instance;
  return game ? (game->*which).name : std::string();
}
}  // namespace

void BankLockerManager::ReadFields(engine::FieldReader& f) {
  f("bankSafes", bankSafes);
  f("moneyBox", moneyBox);
  // Noted while the list holds just the trays authored in the scene. Bought trays get ids from
  // this number on: with 4 authored trays, 0 to 3 are never given to a bought one.
  authoredTrays_ = static_cast<int>(moneyBox.size());
  f("Lockers", Lockers);
  f("Locker", Locker);
  f("cardMachines", cardMachines);
}

void BankLockerManager::Awake() { engine::TakeNewestInstance(instance, this); }
void BankLockerManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

// The single reference wins, then the first of the list, then the shared instance. The result may
// be null, so callers check it.
BankLockers* BankLockerManager::LockerRegistry() const {
  if (Locker) return Locker.get();
  if (!Lockers.empty() && Lockers.front()) return Lockers.front().get();
  return BankLockers::Instance;
}

// Order matters. The save actions are registered last because they rebuild their lists from the
// scene: a save made before the restore would find empty slots and write them over the player's
// stacks and briefcases.
engine::Routine BankLockerManager::InitializeBankLockerData() {
  // A missing or damaged file reads as a new record; a list the file lacks reads as empty.
  lockerSaveableData = LoadRecordOrNew<LockerSavableData>(LockerSavableData::kKey);
  // The scanners stand on the counters' desks; with none listed here, every scanner of the scene.
  if (cardMachines.empty())
    for (const engine::Ref<CardMachine>& machine : CardMachine::All()) cardMachines.push_back(machine);
  // Checks before waiting, so a template that is already there costs no frame. After 120 waits the
  // routine goes on, as trays, scanners and lockers still need their other state and saving still
  // has to start.
  for (int frame = 0; TemplateName(&GameController::moneyBoxPrefab).empty(); ++frame) {
    if (frame >= kTemplateWaitFrames) {
      engine::log::Warning("No note-stack template on the game controller: the vault restores no note stacks");
      break;
    }
    co_await engine::NextFrame{};
  }
  LoadSavedBankLockerData();
  LoadMoneyBoxes();
  LoadCardMachines();
  LoadLockerStates();
  RegisterSaveAction([this] { return SaveBankLockerData(); });
  RegisterSaveAction([this] { return SaveMoneyBoxes(); });
  RegisterSaveAction([this] { return SaveCardMachines(); });
  RegisterSaveAction([this] { return SaveLockerStates(); });
}

// --- restoring ---------------------------------------------------------------------------------

namespace {
// Null when there is no template. Callers then leave the slot untaken instead of marking it as
// filled.
engine::GameObject* NewNoteStack(engine::Transform* parent) {
  const std::string name = TemplateName(&GameController::moneyBoxPrefab);
  return name.empty() ? nullptr : engine::Instantiate(name, parent);
}
}  // namespace

namespace {
// An entry whose own index was unusable is logged, and its file kept aside before the next save;
// true while it still stands for a place.
bool Placed(const EntryIndex& e, const char* what, int saved, size_t place) {
  // An entry with a valid index of its own passes without a log line.
  if (!e.repaired) return true;
  // The next save rebuilds the lists, which would wipe out the damaged entries, so a copy of the
  // file is asked for first.
  SerializationManager::KeepCopyBeforeNextSave(BankLockerManager::LockerSavableData::kKey);
  if (e.index >= 0)
    engine::log::Warning("Vault record: {} entry {} names {} {}, which does not exist; read as {} {}, its place in the record",
                         what, place, what, saved, what, e.index);
  else
    engine::log::Warning("Vault record: {} entry {} names {} {}, which does not exist; left out", what, place, what,
                         saved);
  return e.index >= 0;
}

// A pose that is not a number anywhere is damage; the stack or briefcase still goes into its slot,
// at the slot's resting pose.
void DamagedPose(const std::string& where) {
  SerializationManager::KeepCopyBeforeNextSave(BankLockerManager::LockerSavableData::kKey);
  engine::log::Warning("Vault record: {} has a pose that is not a number; restored at rest there", where);
}
}  // namespace

void BankLockerManager::LoadSavedBankLockerData() {
  const auto& list = lockerSaveableData->bankSafeData;
  // Gives one result per saved entry, at the same position, with the safe it stands for. The
  // entry's own index is not used for access after this, only for the log.
  const auto safes = ResolveEntryIndexes(list, &BankSafeData::safeIndex, bankSafes.size(), false);
  for (size_t entry = 0; entry < list.size(); ++entry) {
    const BankSafeData& saved = list[entry];
    if (!Placed(safes[entry], "safe", saved.safeIndex, entry)) continue;
    const int safeIndex = safes[entry].index;
    // A place in the list may be empty, or its object may lack the safe component; its saved slots
    // are then passed over.
    if (!bankSafes[static_cast<size_t>(safeIndex)]) continue;
    BankSafe* safe = bankSafes[static_cast<size_t>(safeIndex)]->GetComponent<BankSafe>();
    if (!safe) continue;
    const auto slots = ResolveEntryIndexes(saved.placedItems, &SafePlacedItemData::safePointIndex,
                                           safe->safePoints.size(), true);
    for (size_t item = 0; item < saved.placedItems.size(); ++item) {
      const SafePlacedItemData& slot = saved.placedItems[item];
      if (!Placed(slots[item], "safe slot", slot.safePointIndex, item)) continue;
      const int slotIndex = slots[item].index;
      BankSafe::SafePoint& point = safe->safePoints[static_cast<size_t>(slotIndex)];
      // The saved slot had a stack, but there is no object to hold it.
      if (slot.isOccupied && !point.point) {
        engine::log::Warning("Vault record: safe {} slot {} has no place in the scene; left empty", safeIndex, slotIndex);
        continue;
      }
      // Taken only with a stack in it, so no count or transfer ever meets an empty taken slot.
      point.isOccupied = slot.isOccupied && FirstChild(point.point.get());
      // Nothing to build for an empty slot, or for one where the scene already holds a stack;
      // making another would double the money.
      if (!slot.isOccupied || point.isOccupied) continue;
      engine::GameObject* stack = NewNoteStack(nullptr);
      if (!stack) continue;
      const engine::Transform& rest = point.point->transform();
      // An entry read by its place keeps no pose of its own: it may not be this slot's.
      const bool usable = FinitePose(slot) && !slots[item].repaired;
      if (!FinitePose(slot)) DamagedPose("safe " + std::to_string(safeIndex) + " slot " + std::to_string(slotIndex));
      // Where a stack that lands in the slot comes to rest.
      stack->transform().SetPositionAndRotation(usable ? slot.position : rest.position(),
                                                usable ? UsableRotation(slot.rotation) : rest.rotation());
      // Position and rotation were saved in world space, so they are set before parenting and kept
      // through it. The scale was saved relative to the slot and is set afterwards.
      stack->transform().SetParent(&point.point->transform(), true);
      stack->transform().localScale = usable ? slot.scale : rest.localScale;
      // Set once the stack is in place, so a failed creation above leaves the slot free.
      point.isOccupied = true;
    }
  }
}

void BankLockerManager::LoadMoneyBoxes() {
  const auto& list = lockerSaveableData->savedMoneyBoxes;
  // Trays are matched by their id in the list, bought ones included, so a bought tray has to be
  // registered before this runs to get its stacks back.
  const auto trays = ResolveEntryIndexes(list, &MoneyBoxData::moneyBoxIndex, moneyBox.size(), false);
  for (size_t entry = 0; entry < list.size(); ++entry) {
    const MoneyBoxData& saved = list[entry];
    if (!Placed(trays[entry], "tray", saved.moneyBoxIndex, entry)) continue;
    const int trayId = trays[entry].index;
    // The list can have gaps where an id has no tray.
    if (!moneyBox[static_cast<size_t>(trayId)]) continue;
    engine::GameObject* trayObject = moneyBox[static_cast<size_t>(trayId)].get();
    MoneyBox* tray = trayObject->GetComponent<MoneyBox>();
    if (!tray) {
      engine::log::Error("Missing MoneyBox script on box {}", trayId);
      continue;
    }
    // A tray's slots are its child objects in order, so the child count is the range of valid slot
    // numbers.
    const auto slots = ResolveEntryIndexes(saved.placedItems, &MoneyBoxPlacedItemData::trayIndex,
                                           static_cast<size_t>(trayObject->transform().childCount()), true);
    for (size_t item = 0; item < saved.placedItems.size(); ++item) {
      const MoneyBoxPlacedItemData& slot = saved.placedItems[item];
      if (!Placed(slots[item], "tray slot", slot.trayIndex, item)) continue;
      const int slotIndex = slots[item].index;
      engine::Transform* point = trayObject->transform().GetChild(slotIndex);
      // There may be fewer placers than child objects; a slot without one still gets its stack but
      // has no flag to set.
      const bool hasPlacer = InRange(slotIndex, tray->trayPlacers.size());
      // A stack already in the slot is kept, so no second one is created.
      if (slot.isOccupied && !FirstChild(point->gameObject())) {
        engine::GameObject* stack = NewNoteStack(point);
        if (!stack) continue;
        // Only the scale is checked because only the scale is used: a stack in a tray rests at its
        // slot's origin without rotation, whatever position was saved.
        const bool usable = Finite(slot.scale) && !slots[item].repaired;
        if (!Finite(slot.scale)) DamagedPose("tray " + std::to_string(trayId) + " slot " + std::to_string(slotIndex));
        stack->transform().localPosition = engine::Vec3(0);
        stack->transform().localRotation = engine::Quat(1, 0, 0, 0);
        stack->transform().localScale = usable ? slot.scale : MoneyBox::StackScale();
      }
      // Taken only when the record says so and a stack is really there, which also covers a stack
      // that could not be created.
      if (hasPlacer) tray->trayPlacers[static_cast<size_t>(slotIndex)].isOccupied = slot.isOccupied && FirstChild(point->gameObject());
    }
  }
}

void BankLockerManager::LoadLockerStates() {
  // Unlike the staff's queries, restoring and saving go straight to the shared instance.
  BankLockers* registry = BankLockers::Instance;
  if (!registry) return;
  const std::string briefCase = TemplateName(&GameController::briefCasePrefab);
  const auto& list = lockerSaveableData->bankLockerData;
  const auto lockers = ResolveEntryIndexes(list, &BankLockerData::lockerIndex, registry->lockers.size(), true);
  for (size_t entry = 0; entry < list.size(); ++entry) {
    const BankLockerData& saved = list[entry];
    if (!Placed(lockers[entry], "locker", saved.lockerIndex, entry)) continue;
    const int lockerIndex = lockers[entry].index;
    BankLockers::Locker& locker = registry->lockers[static_cast<size_t>(lockerIndex)];
    if (!saved.isOccupied) {
      // A locker saved as empty overrides an occupied flag set in the scene.
      locker.isOccupied = false;
      continue;
    }
    if (!locker.placementPoint || briefCase.empty()) {
      engine::log::Warning("Vault record: locker {} cannot be restored; left empty", lockerIndex);
      continue;
    }
    // A briefcase already standing at the point is reused and given the saved pose, so a locker
    // never gets two.
    engine::GameObject* bc = FirstChild(locker.placementPoint.get());
    if (!bc) bc = engine::Instantiate(briefCase, &locker.placementPoint->transform());
    if (!bc) continue;
    // Locker poses are saved relative to the placement point, unlike the safes' world poses, and
    // so are written to the local fields.
    const bool usable = FinitePose(saved) && !lockers[entry].repaired;
    if (!FinitePose(saved)) DamagedPose("locker " + std::to_string(lockerIndex));
    // At rest a briefcase sits at its placement point, as one saved while sliding in.
    bc->transform().localPosition = usable ? saved.position : engine::Vec3(0);
    bc->transform().localRotation = usable ? UsableRotation(saved.rotation) : engine::Quat(1, 0, 0, 0);
    bc->transform().localScale = usable ? saved.scale : engine::Vec3(1);
    locker.isOccupied = true;
    // Done here because a restored briefcase does not pass through the locker's own placing step.
    if (locker.lockerScript && locker.lockerScript->myCollider) locker.lockerScript->myCollider->SetEnabled(false);
  }
}

// --- saving ------------------------------------------------------------------------------------

bool BankLockerManager::WriteRecord() { return SaveRecordOnceLoaded(true, lockerSaveableData, LockerSavableData::kKey); }

// Writes one entry per safe, even for a missing one, and one item per slot. Position in the list
// and saved index therefore agree, which lets a damaged index be read back from its place when
// loading.
void BankLockerManager::RebuildSafeList() {
  auto& list = lockerSaveableData->bankSafeData;
  list.clear();
  // Gathered once for the whole rebuild, for the slots that are taken but still waiting for their
  // stack.
  const std::vector<MoneyBox*> trays = engine::FindObjectsOfType<MoneyBox>(true);
  for (size_t i = 0; i < bankSafes.size(); ++i) {
    BankSafeData data;
    data.safeIndex = static_cast<int>(i);
    const BankSafe* safe = bankSafes[i] ? bankSafes[i]->GetComponent<BankSafe>() : nullptr;
    for (size_t j = 0; safe && j < safe->safePoints.size(); ++j) {
      const BankSafe::SafePoint& slot = safe->safePoints[j];
      SafePlacedItemData item;
      item.safePointIndex = static_cast<int>(j);
      // Saved as taken only with a stack to restore: one still flying in is saved where it lands.
      if (engine::GameObject* stack = slot.isOccupied ? FirstChild(slot.point.get()) : nullptr) {
        item.isOccupied = true;
        // World position and rotation with local scale: the same mix LoadSavedBankLockerData puts
        // back. Change one and the other has to follow.
        StorePose(item, stack->transform().position(), stack->transform().rotation(), stack->transform().localScale);
      } else if (slot.isOccupied && slot.point) {
        // Taken but without a child: a stack may be on its way from a tray. If one is flying here,
        // it is saved with the slot's own pose; if none is, the slot is not marked as taken.
        for (const MoneyBox* tray : trays)
          if (tray->StackFlyingTo(slot.point.get())) {
            const engine::Transform& p = slot.point->transform();
            item.isOccupied = true;
            StorePose(item, p.position(), p.rotation(), p.localScale);
            break;
          }
      }
      // Added for empty slots too, so that item numbers stay equal to slot numbers.
      data.placedItems.push_back(item);
    }
    list.push_back(std::move(data));
  }
}

void BankLockerManager::RebuildTrayList() {
  auto& list = lockerSaveableData->savedMoneyBoxes;
  list.clear();
  const std::vector<DepositNotes*> deposits = engine::FindObjectsOfType<DepositNotes>(true);
  for (size_t i = 0; i < moneyBox.size(); ++i) {
    // Gaps are left out here, so position and id can differ: with trays 0 and 2 present, tray 2 is
    // the second entry. The saved id is what ties an entry to its tray.
    if (!moneyBox[i]) continue;
    MoneyBoxData data;
    data.moneyBoxIndex = static_cast<int>(i);
    const engine::Transform& tray = moneyBox[i]->transform();
    for (int j = 0; j < tray.childCount(); ++j) {
      MoneyBoxPlacedItemData item;
      item.trayIndex = j;
      const engine::GameObject* point = tray.GetChild(j)->gameObject();
      // The child decides here, not the placer's flag, so what is saved is what really lies in the
      // tray.
      if (const engine::GameObject* stack = FirstChild(point)) {
        item.isOccupied = true;
        StorePose(item, stack->transform().position(), stack->transform().rotation(), stack->transform().localScale);
      } else {
        // A deposit on its way into this slot is saved as landed, so a restart does not lose it.
        for (const DepositNotes* notes : deposits)
          if (notes->IsMovingToSlot(point)) {
            item.isOccupied = true;
            // Takes the pose of the slot it will land in, but the scale of the moving notes, which
            // is the part LoadMoneyBoxes uses.
            StorePose(item, point->transform().position(), point->transform().rotation(), notes->transform()->localScale);
            break;
          }
      }
      data.placedItems.push_back(item);
    }
    list.push_back(std::move(data));
  }
}

// A stack is in a safe slot or a tray slot, never both and never neither, so each of the two
// writes a stack's move makes carries both lists as they stand: a kill between them loses or
// doubles nothing.
bool BankLockerManager::SaveBankLockerData() {
  // Before the record is loaded there is nothing to save, and that counts as success.
  if (!lockerSaveableData) return true;
  RebuildSafeList();
  RebuildTrayList();
  return WriteRecord();
}

// Trays and safes share one write, so either save action leaves both lists current.
bool BankLockerManager::SaveMoneyBoxes() { return SaveBankLockerData(); }

// Each scanner writes its own entry; entries of scanners not in the scene are kept as saved.
bool BankLockerManager::SaveCardMachines() {
  if (lockerSaveableData) CardMachine::WriteAllScanners(*lockerSaveableData);
  return WriteRecord();
}
void BankLockerManager::LoadCardMachines() {
  // Each scanner's state is read by the scanner code itself; this only hands over the loaded
  // record.
  if (lockerSaveableData) CardMachine::LoadAllScanners(*lockerSaveableData);
}

bool BankLockerManager::SaveLockerStates() {
  if (!lockerSaveableData) return true;
  auto& list = lockerSaveableData->bankLockerData;
  // Rebuilt from the registry in index order, so an entry's position is again its locker's index.
  list.clear();
  if (BankLockers* registry = BankLockers::Instance)
    for (size_t i = 0; i < registry->lockers.size(); ++i) {
      const BankLockers::Locker& locker = registry->lockers[i];
      BankLockerData item;
      item.lockerIndex = static_cast<int>(i);
      item.isOccupied = locker.isOccupied;
      // Counts as filled only with a briefcase under its point. The flag alone is not enough,
      // since a restart would have no pose to restore.
      if (const engine::GameObject* bc = locker.isOccupied ? FirstChild(locker.placementPoint.get()) : nullptr) {
        // A briefcase still sliding in is saved at rest, where the slide ends.
        if (locker.lockerScript && locker.lockerScript->isTransferring)
          StorePose(item, engine::Vec3(0), engine::Quat(1, 0, 0, 0), engine::Vec3(1));
        else
          StorePose(item, bc->transform().localPosition, bc->transform().localRotation, bc->transform().localScale);
      } else {
        item.isOccupied = false;
      }
      list.push_back(item);
    }
  return WriteRecord();
}

// --- staff and queries -------------------------------------------------------------------------

void BankLockerManager::placeInSafe(engine::GameObject* tray, int safeIndex) {
  // A bad index or an empty place is ignored without a log line, and the tray keeps what it has.
  if (!InRange(safeIndex, bankSafes.size()) || !bankSafes[safeIndex]) return;
  if (BankSafe* safe = bankSafes[safeIndex]->GetComponent<BankSafe>()) safe->PlaceMoneyInSafe(tray);
}

void BankLockerManager::pickFromSafe(engine::GameObject* tray, int safeIndex) {
  if (!InRange(safeIndex, bankSafes.size()) || !bankSafes[safeIndex]) return;
  if (BankSafe* safe = bankSafes[safeIndex]->GetComponent<BankSafe>()) safe->PickFromSafe(tray);
}

// Goes through the safes in list order and returns the first that passes the test, with its index
// for placeInSafe or pickFromSafe. Null and -1 mean none did. The test is passed as a member
// function so that both searches share this loop.
std::pair<engine::Transform*, int> BankLockerManager::FirstSafe(bool (BankSafe::*test)() const) const {
  for (size_t i = 0; i < bankSafes.size(); ++i) {
    BankSafe* safe = bankSafes[i] ? bankSafes[i]->GetComponent<BankSafe>() : nullptr;
    if (safe && (safe->*test)()) return {&bankSafes[i]->transform(), static_cast<int>(i)};
  }
  return {nullptr, -1};
}

std::pair<engine::Transform*, int> BankLockerManager::GetAvailableSafePoint() const {
  return FirstSafe(&BankSafe::CheckForAvailableSafePoint);
}

std::pair<engine::Transform*, int> BankLockerManager::GetOccupiedSafePoint() const {
  return FirstSafe(&BankSafe::CheckForMoneyInSafe);
}

engine::Transform* BankLockerManager::GetLockerPoint() {
  BankLockers* registry = LockerRegistry();
  return registry ? registry->GetAnyOccupiedLockerTransform() : nullptr;
}

int BankLockerManager::GetOccupiedLockersCount() const {
  // A scene without lockers counts as having none occupied.
  const BankLockers* registry = LockerRegistry();
  return registry ? registry->GetOccupiedLockerCount() : 0;
}

std::pair<engine::Transform*, int> BankLockerManager::GetAvailableLockerPoint() const {
  const BankLockers* registry = LockerRegistry();
  return registry ? registry->GetUnoccupiedLockerIndex() : std::pair<engine::Transform*, int>{nullptr, -1};
}

bool BankLockerManager::HasLockerForNewDeposit() const {
  const BankLockers* registry = LockerRegistry();
  if (!registry) return false;
  // A locker without a placement point cannot hold a briefcase and is not counted as free.
  const auto free = std::count_if(registry->lockers.begin(), registry->lockers.end(),
                                  [](const BankLockers::Locker& l) { return !l.isOccupied && l.placementPoint; });
  const auto cases = engine::FindObjectsOfType<BankBriefCase>();
  const auto onTheirWay = std::count_if(cases.begin(), cases.end(), [](const BankBriefCase* c) {
    // On its way means still in use and not yet under a locker. A case already stored stands under
    // its locker's point and is left out, as its locker is no longer free.
    return !c->gameObject()->IsDestroyPending() && !c->gameObject()->GetComponentInParent<BankLockerPoint>();
  });
  // Each briefcase under way will need a locker, so one more must be free: 3 free with 2 under way
  // allows a new deposit, 2 free with 2 under way does not.
  return free > onTheirWay;
}

void BankLockerManager::PlaceBriefCase(engine::GameObject* briefCase, int index) {
  BankLockers* registry = LockerRegistry();
  if (!registry || registry->lockers.empty()) {
    engine::log::Warning("No lockers exist.");
    return;
  }
  if (!InRange(index, registry->lockers.size())) {
    engine::log::Warning("Invalid locker index: {}", index);
    return;
  }
  // The locker handed out may have been filled (by the player) while the officer walked there:
  // the briefcase goes into the first free one instead, never on top of another.
  if (registry->IsLockerOccupied(index)) {
    const int free = registry->GetUnoccupiedLockerIndex().second;
    // Nothing has been moved yet, so returning here leaves the briefcase where it was.
    if (free < 0) {
      engine::log::Warning("Locker {} is taken and no locker is free; the briefcase stays with the officer", index);
      return;
    }
    index = free;
  }
  BankLockers::Locker& locker = registry->lockers[index];
  BankLockerPoint* point = locker.lockerScript.get();
  // The script may sit on a parent of the placement point when the locker does not name it
  // directly.
  if (!point && locker.placementPoint) point = locker.placementPoint->GetComponentInParent<BankLockerPoint>();
  if (!point) {
    engine::log::Warning("BankLockerPoint script not found in locker or its parents.");
    return;
  }
  // The locker's script does the placing; this method only settles which locker it is.
  point->PlaceBriefCaseByEmployee(briefCase);
  engine::log::Info("PlaceBriefCaseByEmployee called on locker.");
}

int BankLockerManager::AuthoredTrayCount() const {
  // Negative until ReadFields or the first bought tray sets it; until then all listed trays count
  // as authored.
  return authoredTrays_ >= 0 ? authoredTrays_ : static_cast<int>(moneyBox.size());
}

int BankLockerManager::RegisterBoughtTray(engine::GameObject* tray, ItemSavingProps* record) {
  if (!tray) return -1;
  // Registering the same tray again returns the id it has, so it never takes two places.
  for (size_t i = 0; i < moneyBox.size(); ++i)
    if (moneyBox[i].get() == tray) return static_cast<int>(i);
  // Has to be fixed before the list grows, or the bought tray itself would count as authored.
  if (authoredTrays_ < 0) authoredTrays_ = static_cast<int>(moneyBox.size());
  int id = record ? record->itemUniqueId : -1;
  // A saved id is kept when it lies past the authored trays, below the limit and in a free place.
  // With 4 authored trays and 6 places, of which only 5 is empty, id 5 is accepted, 4 is refused
  // and 9 is accepted by growing the list. The limit keeps a damaged id from growing it without
  // bound.
  const bool usable = id >= authoredTrays_ && id < kMaxTrayId && (id >= static_cast<int>(moneyBox.size()) || !moneyBox[id]);
  if (!usable) {
    if (id >= 0) engine::log::Warning("Bought cash tray has id {}, which is not free; it takes a new one", id);
    // A new id goes after the end and does not fill a gap, as a tray not yet registered may still
    // claim that gap by its saved id.
    id = std::max(static_cast<int>(moneyBox.size()), authoredTrays_);
  }
  // Places between the old end and the new id stay empty, which is why the loops over trays skip
  // empty ones.
  if (id >= static_cast<int>(moneyBox.size())) moneyBox.resize(id + 1);
  moneyBox[id] = tray;
  // A tray that kept its id needs no write; a changed one must be stored, or the next start would
  // bring back the old id.
  if (record && record->itemUniqueId != id) {
    record->itemUniqueId = id;
    // The vault saves this tray's slots under the id from now on: the bought items are saved with
    // it at once, so a restart rebuilds the tray the vault record names.
    if (ItemsSavingManager* items = ItemsSavingManager::instance) SaveChangeNow([items] { return items->SaveGameData(); });
  }
  return id;
}

bool BankLockerManager::CheckMoneyBoxHasCash(int trayId) const {
  // A scene without its trays (a test scene) answers from the loaded record.
  if (moneyBox.empty() && lockerSaveableData) {
    // The scanned id is the saved one, and one occupied slot is enough for a yes.
    for (const MoneyBoxData& tray : lockerSaveableData->savedMoneyBoxes)
      if (tray.moneyBoxIndex == trayId)
        for (const MoneyBoxPlacedItemData& slot : tray.placedItems)
          if (slot.isOccupied) return true;
    return false;
  }
  if (!InRange(trayId, moneyBox.size())) {
    engine::log::Warning("Invalid MoneyBox ID: {}", trayId);
    return false;
  }
  // An empty place and an object without the script both end in the same error and count as no
  // cash.
  const MoneyBox* tray = moneyBox[trayId] ? moneyBox[trayId]->GetComponent<MoneyBox>() : nullptr;
  if (!tray) {
    engine::log::Error("MoneyBox script not found on MoneyBox with ID: {}", trayId);
    return false;
  }
  const bool cash = tray->CheckForCash();
  engine::log::Info("MoneyBox with ID {}{}", trayId, cash ? " has cash." : " is empty.");
  return cash;
}

bool BankLockerManager::isLockerContainsData() const { return GetOccupiedLockersCount() > 0; }

}  // namespace game
