// BankReceptionTray: putting down, lifting and finding the desk's tray; and the hub's forwarders to it.
#include "bank/bank_reception_tray.h"

#include "bank/bank_locker_manager.h"
#include "bank/bank_reception_computer.h"
#include "bank/money_box.h"
#include "core/game_controller.h"
#include "core/game_events.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "ui/hud_messages.h"

namespace game {

bool BankReceptionTray::IsTray(engine::GameObject* item) { return item && item->GetComponent<game::MoneyBox>(); }

bool BankReceptionTray::TrayGateLetsPlayerSit() {
  GameController* game = GameController::instance;
  if (game && game->isMountedOnTrolley) {
    if (HudMessages* hud = HudMessages::instance) hud->DisplayHoverObjectName(BankReceptionComputer::kNoTrolley, true, HoverInstructionType::General);
    return false;
  }
  game::MoneyBox* held = game && game->currentPicketItem ? game->currentPicketItem->GetComponent<game::MoneyBox>() : nullptr;
  if (held && !boxPointOccupied) {
    PlaceMoneyBox(held);
    return false;
  }
  // Only a tray really in the hand keeps the player standing; an empty hand sits down.
  if (held) {
    if (HudMessages* hud = HudMessages::instance) hud->DisplayHoverObjectName(BankReceptionComputer::kNoMoneyBox, true, HoverInstructionType::General);
    return false;
  }
  return true;
}

void BankReceptionTray::PlaceMoneyBox(game::MoneyBox* moneyBox) {
  MoneyBox = moneyBox;
  boxPointOccupied = true;
  if (GameController* game = GameController::instance) game->UpdateCurrentPickedItem(nullptr);
  MoveTowardCounterPoint();
}

void BankReceptionTray::MoveTowardCounterPoint() {
  if (MoneyBox && BoxPoint) MoneyBox->MoveTowardTargetPoint(&BoxPoint->transform());
  LogEvent("MoneyBoxPlaceInCounter", "", 1);
}

void BankReceptionTray::PickBox() {
  MoneyBox = nullptr;
  boxPointOccupied = false;
  LogEvent("MoneyBoxPicFromCounter", "", 1);
}

// The desk is authored with its tray standing on it: the vault's tray found at the tray point
// becomes the counter's, and a desk with none standing there has its point free for one.
void BankReceptionTray::FindStandingTray() {
  trayLookedUp_ = true;
  if (MoneyBox || !BoxPoint) return;
  if (BankLockerManager* vault = BankLockerManager::instance)
    for (const auto& tray : vault->moneyBox)
      if (tray && glm::distance(tray->transform().position(), BoxPoint->transform().position()) < kTrayStandRadius)
        if (auto* box = tray->GetComponent<game::MoneyBox>()) {
          MoneyBox = box;
          boxPointOccupied = true;
          return;
        }
  boxPointOccupied = false;
}

void BankReceptionTray::TagTrayWithCounter() {
  if (!trayLookedUp_) FindStandingTray();
  if (MoneyBox) MoneyBox->CounterId = computer.counterId;
}

// ---- the hub's names ----

BankReceptionTray& BankReceptionTray::Of(BankReceptionComputer& computer) { return *computer.deskTray; }

void BankReceptionComputer::PlaceMoneyBox(game::MoneyBox* moneyBox) { deskTray->PlaceMoneyBox(moneyBox); }
void BankReceptionComputer::MoveTowardCounterPoint() { deskTray->MoveTowardCounterPoint(); }
void BankReceptionComputer::PickBox() { deskTray->PickBox(); }

}  // namespace game
