// The bank hub's start-up, saving and opening.
#include "bank/bank_manager.h"

#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/record_saving.h"
#include "engine/core/component_registry.h"
#include "engine/core/singleton.h"

namespace game {

BankManager* BankManager::instance = nullptr;
REGISTER_COMPONENT(BankManager);

namespace {
constexpr const char* kKey = "_BankData";
}

void BankManager::Awake() { engine::TakeNewestInstance(instance, this); }

void BankManager::OnDestroy() {
  if (GameController::instance) GameController::instance->changeGameStatus.Unsubscribe(this);
  engine::ReleaseInstance(instance, this);
}

engine::Routine BankManager::InitializeBankData() {
  bankSaveableData = LoadRecordOrNew<BankSavableData>(kKey);
  if (GameController::instance)
    GameController::instance->changeGameStatus.Subscribe(this, [this](bool started) { OnChangeGameStatus(started); });
  co_await engine::NextFrame{};
  isDataInitialized = true;
  RegisterSaveAction([this] { return SaveBankData(); });
}

bool BankManager::SaveBankData() { return SaveRecordOnceLoaded(isDataInitialized, bankSaveableData, kKey); }

void BankManager::OpenBank(bool open) {
  if (!bankSaveableData) return;
  bankSaveableData->openStatus = open;
  if (GameManager::instance) GameManager::instance->CallFireBase(open ? "BankOpened" : "BankClosed");
}

void BankManager::SetBankName(const std::string&) {}

}  // namespace game
