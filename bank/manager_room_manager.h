// ManagerRoomManager: the manager room's purchase state, saved under "_ManagerRoomData".
#pragma once
#include <optional>

#include "engine/core/behaviour.h"

namespace game {

struct ManagerRoomSaveableData {
  static constexpr const char* kClassName = "ManagerRoomSaveableData";
  bool isManagerRoomPurchased = false;
  template <class V>
  void Describe(V& v) {
    v("isManagerRoomPurchased", isManagerRoomPurchased);
  }
};

class ManagerRoomManager : public engine::Behaviour {
 public:
  static ManagerRoomManager* Instance;

  std::optional<ManagerRoomSaveableData> managerRoomSaveableData;
  bool isDataInitialized = false;

  void Awake() override;
  void OnDestroy() override;

  // Start-up routine: loads the record and registers the save action.
  engine::Routine InitializeManagerRoomData();
  bool SaveBankData();
  // Refreshes the room's unlock point for the player's level; the point joins the scene with the
  // room's models, so until then there is nothing to refresh.
  void UpdateManagerRoomLockStatus() {}
  // The manager computer's account listings and their paging; the listings arrive with the room's
  // computer, so until then there is nothing to list.
  void CreatingCustomersDataInAccounts() {}
  void CreatingCustomersLoansDataInAccounts() {}
  void OnClosingAccountOption() {}
  void LoadNextData() {}
  void LoadPreviousData() {}
  void LoadNextDataLoans() {}
  void LoadPreviousDataLoans() {}
};

}  // namespace game
