// SecurityGuardManager: the guards' role manager: the hired guards, the guard places with their
// patrol circuits and hire placeholders, the thieves handed to idle guards and the Thief Buster hire.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class GuardController;

// One guard place: its patrol circuit (the parent's children, in order) and its hire placeholder.
struct AllGuardsData {
  engine::Ref<engine::GameObject> guardPetrolPointsParent;
  engine::Ref<engine::GameObject> securityGuardRV;
  void ReadFields(engine::FieldReader& f);
};

class SecurityGuardManager : public engine::Behaviour {
 public:
  static SecurityGuardManager* instance;
  static constexpr int kDept = 1;
  static constexpr float kThiefBusterDays = 0.85f;

  std::vector<engine::Ref<GuardController>> securityStaffHired;
  std::vector<AllGuardsData> securityGuards;
  int securityGuardRequiredLevel = 5;
  int totalsecurityGuardSpawned = 0;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;

  // After 1 s, shows the hire placeholders when the level reaches the first one's unlock level.
  void EnableSecurityGuardsRV();
  bool CanShowThiefBusterBtn() const;
  void ThiefBusterRewardSuccess();
  void AssignNearestThiefToGuard();
  void AssignNearestThiefWithDelay();
  void EnableSecurityGuardRV(int id);
  void DisableSecurityGuardRV(int id);
  void EnableDisableSecurityGuardAtWorkPlace(int id) { EnableSecurityGuardRV(id); }
  void DisableDisableSecurityGuardAtWorkPlace(int id) { DisableSecurityGuardRV(id); }
  void DisableRVSecurityGuard(int workPlace) {
    if (workPlace != -1) DisableSecurityGuardRV(workPlace);
  }
  bool CanEnableSecurityGuard(int id) const;
  std::vector<int> GetOccopiedSecurityGuardWorkPlaces(int deptId) const;
  void EnableAllSceuritysUponRequiredLevelReached();

  void RegisterGuard(GuardController* guard);
  void UnregisterGuard(GuardController* guard);
  int HiredGuards() const;

 private:
  engine::Routine ShowPlaceholdersWhenUnlocked();
};

}  // namespace game
