// The guards' manager: placeholders, thief assignment in hire order and the Thief Buster hire.
#include "staff/security_guard_manager.h"

#include <algorithm>
#include <limits>

#include "core/player_data.h"
#include "core/player_data_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "staff/employee.h"
#include "staff/employee_manager.h"
#include "staff/employee_rv.h"
#include "staff/guard_controller.h"
#include "staff/robbery_cash.h"
#include "staff/theif_manager.h"

namespace game {

// Keeps the guard places, their hire placeholders and the list of hired guards in step.
// RegisterGuard adds a guard and hides the placeholder of its place; UnregisterGuard undoes both.
// Which places are taken is asked of EmployeeManager, by the Thief Buster hire and the level
// check, while securityStaffHired serves the counting and the handing out of thieves. An index
// into securityGuards is the work place number.
SecurityGuardManager* SecurityGuardManager::instance = nullptr;
REGISTER_COMPONENT(SecurityGuardManager);

void AllGuardsData::ReadFields(engine::FieldReader& f) {
  f("guardPetrolPointsParent", guardPetrolPointsParent)("securityGuardRV", securityGuardRV);
}

void SecurityGuardManager::ReadFields(engine::FieldReader& f) {
  f("securityGuards", securityGuards)("securityGuardRequiredLevel", securityGuardRequiredLevel);
}

void SecurityGuardManager::Awake() {
  if (instance && instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
}
void SecurityGuardManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void SecurityGuardManager::EnableSecurityGuardsRV() { StartRoutine(ShowPlaceholdersWhenUnlocked()); }

engine::Routine SecurityGuardManager::ShowPlaceholdersWhenUnlocked() {
  co_await engine::Wait{1};
  // The first place speaks for all: if its placeholder is not set, no other is shown, and its
  // person's unlock level is the one compared.
  if (securityGuards.empty() || !securityGuards.front().securityGuardRV) co_return;
  EmployeeRV* rv = securityGuards.front().securityGuardRV->GetComponent<EmployeeRV>();
  const PlayerData* player = CurrentPlayer();
  if (!rv || !player || player->playerLevel < rv->Person().unlockLevel) co_return;
  // Every place's placeholder while no guard is hired; a place a guard holds keeps its own hidden.
  if (totalsecurityGuardSpawned == 0)
    for (int i = 0; i < static_cast<int>(securityGuards.size()); ++i) EnableSecurityGuardRV(i);
}

bool SecurityGuardManager::CanShowThiefBusterBtn() const {
  if (HiredGuards() >= static_cast<int>(securityGuards.size())) return false;
  // The button is offered only when the hire can land on a free place.
  return !EmployeeManager::Instance || EmployeeManager::Instance->GetWorkplaceIndex(kDept) >= 0;
}

void SecurityGuardManager::ThiefBusterRewardSuccess() {
  EmployeeManager* registry = EmployeeManager::Instance;
  const int place = registry ? registry->GetWorkplaceIndex(kDept) : -1;
  // Without a registry, place is -1, so the first test also keeps registry from being used while
  // null.
  if (place < 0 || !registry->SpawnNewEmployee(kDept, 0, place, kThiefBusterDays)) {
    // The video was watched: say why no guard came rather than drop it silently.
    engine::log::Warning("Thief Buster reward with no free guard place");
    RobberyMessage("No free guard place for the Thief Buster.");
    return;
  }
  DisableSecurityGuardRV(place);
  RobberyMessage("SecurityGuard hired");
}

void SecurityGuardManager::AssignNearestThiefToGuard() {
  TheifManager* thieves = TheifManager::instance;
  if (!thieves) return;
  // The loop runs over a copy, so a change to securityStaffHired during AssignTheifToGuard cannot
  // invalidate it.
  const auto guards = securityStaffHired;
  for (const auto& g : guards)
    if (g && !g->nearestThief) thieves->AssignTheifToGuard(g, std::numeric_limits<float>::infinity());
}

// Idle guards are looked for when the delay ends, not at the call, so a guard given a thief
// meanwhile is passed over.
void SecurityGuardManager::AssignNearestThiefWithDelay() { Invoke([this] { AssignNearestThiefToGuard(); }, 0.5f); }

void SecurityGuardManager::EnableSecurityGuardRV(int id) {
  // The range test comes before the cast, as -1 turned into size_t would be a huge index. With
  // three places, ids 0 to 2 pass and others are ignored.
  if (id >= 0 && id < static_cast<int>(securityGuards.size()) && securityGuards[static_cast<size_t>(id)].securityGuardRV)
    securityGuards[static_cast<size_t>(id)].securityGuardRV->SetActive(true);
}

void SecurityGuardManager::DisableSecurityGuardRV(int id) {
  if (id >= 0 && id < static_cast<int>(securityGuards.size()) && securityGuards[static_cast<size_t>(id)].securityGuardRV)
    securityGuards[static_cast<size_t>(id)].securityGuardRV->SetActive(false);
}

bool SecurityGuardManager::CanEnableSecurityGuard(int id) const {
  // The id here is an employee's, not a work place; true means no living guard in the list has it.
  return std::none_of(securityStaffHired.begin(), securityStaffHired.end(),
                      [&](const engine::Ref<GuardController>& g) { return g && g->employeeId == id; });
}

std::vector<int> SecurityGuardManager::GetOccopiedSecurityGuardWorkPlaces(int deptId) const {
  std::vector<int> out;
  if (!EmployeeManager::Instance) return out;
  // An employee without savableData is skipped, since its place is read from there.
  for (const auto& e : EmployeeManager::Instance->spawnedEmployees)
    if (e && e->departmentId == deptId && e->savableData) out.push_back(e->savableData->workPointIndex);
  return out;
}

void SecurityGuardManager::EnableAllSceuritysUponRequiredLevelReached() {
  const PlayerData* player = CurrentPlayer();
  if (!player || player->playerLevel < securityGuardRequiredLevel) return;
  // Shows first and hides after: with three places and a guard on place 1, the loop shows 0, 1 and
  // 2, then 1 is hidden. Hiding first would let the loop show held places again.
  for (int i = 0; i < static_cast<int>(securityGuards.size()); ++i) {
    EnableSecurityGuardRV(i);
    if (EmployeeManager::Instance) EmployeeManager::Instance->SetDeptWorkPlaceLockState(EmployeeType::SecurityGuard, i, true);
  }
  for (int place : GetOccopiedSecurityGuardWorkPlaces(kDept)) DisableSecurityGuardRV(place);
}

void SecurityGuardManager::RegisterGuard(GuardController* guard) {
  if (!guard) return;
  // Nothing here looks for duplicates: a guard registered twice is listed and counted twice, so
  // call this once per guard.
  securityStaffHired.push_back(guard);
  ++totalsecurityGuardSpawned;
  DisableSecurityGuardRV(guard->workPlaceIndex);
}

void SecurityGuardManager::UnregisterGuard(GuardController* guard) {
  if (!guard) return;
  const auto before = securityStaffHired.size();
  std::erase_if(securityStaffHired, [&](const engine::Ref<GuardController>& g) { return !g || g.get() == guard; });
  if (securityStaffHired.size() != before) totalsecurityGuardSpawned = std::max(0, totalsecurityGuardSpawned - 1);
  // The place is read from the guard, so it must still exist; its placeholder comes back even if
  // the guard was not in the list.
  EnableSecurityGuardRV(guard->workPlaceIndex);
}

int SecurityGuardManager::HiredGuards() const {
  // Counts living references, so a guard destroyed without unregistering is not counted against
  // the Thief Buster button.
  return static_cast<int>(std::count_if(securityStaffHired.begin(), securityStaffHired.end(),
                                        [](const engine::Ref<GuardController>& g) { return static_cast<bool>(g); }));
}

}  // namespace game
