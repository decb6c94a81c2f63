// Loading and saving the manager room's record.
#include "bank/manager_room_manager.h"

#include "core/record_saving.h"
#include "engine/core/component_registry.h"
#include "engine/core/singleton.h"

namespace game {

ManagerRoomManager* ManagerRoomManager::Instance = nullptr;
REGISTER_COMPONENT(ManagerRoomManager);

namespace {
constexpr const char* kKey = "_ManagerRoomData";
}

void ManagerRoomManager::Awake() { engine::TakeNewestInstance(Instance, this); }
void ManagerRoomManager::OnDestroy() { engine::ReleaseInstance(Instance, this); }

engine::Routine ManagerRoomManager::InitializeManagerRoomData() {
  managerRoomSaveableData = LoadRecordOrNew<ManagerRoomSaveableData>(kKey);
  co_await engine::NextFrame{};
  RegisterSaveAction([this] { return SaveBankData(); });
  isDataInitialized = true;
}

bool ManagerRoomManager::SaveBankData() {
  return SaveRecordOnceLoaded(isDataInitialized, managerRoomSaveableData, kKey);
}

}  // namespace game
