// The cash box offer's texts and its watch button.
#include "ui/money_box_rv_panel.h"

#include <utility>

#include "core/game_events.h"
#include "core/game_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/ui/button.h"
#include "ui/rewarded_offer.h"

namespace game {

MoneyBoxRVPanel* MoneyBoxRVPanel::instance = nullptr;
REGISTER_COMPONENT(MoneyBoxRVPanel);

void MoneyBoxRVPanel::ReadFields(engine::FieldReader& f) {
  f("moneyBoxPanel", moneyBoxPanel)("MoneyBoxRewardNameText", MoneyBoxRewardNameText);
  f("totalRVNeededTextMoneyBox", totalRVNeededTextMoneyBox)("MoneyBoxQuantityText", MoneyBoxQuantityText);
  f("watchButton", watchButton);
}

void MoneyBoxRVPanel::Awake() { engine::TakeNewestInstance(instance, this); }
void MoneyBoxRVPanel::OnDestroy() { engine::ReleaseInstance(instance, this); }

void MoneyBoxRVPanel::Start() {
  if (auto* b = watchButton ? watchButton->GetComponent<engine::Button>() : nullptr)
    b->onClick.Subscribe(this, [this] { OnPressWatchRVMoneyBox(); });
}

void MoneyBoxRVPanel::EnableMoneyBoxPanel(int amount, int rvCount, Response success, Response failure) {
  success_ = std::move(success);
  failure_ = std::move(failure);
  MoneyBoxRewardNameText.SetText("STASH OF CASH");
  totalRVNeededTextMoneyBox.SetText(std::to_string(rvCount));
  MoneyBoxQuantityText.SetText("$" + std::to_string(amount));
  moneyBoxPanel.SetShown(true);
}

void MoneyBoxRVPanel::OnPressWatchRVMoneyBox() {
  if (!moneyBoxPanel.shown) return;
  // As with hiring, the box whose offer was watched is the one paid, once.
  RewardedOffer offer{"ClickMoneybox_no_net", "ClickMoneybox", "failmoneyboxnoAd", {}, {}};
  Response success = std::exchange(success_, nullptr), failure = std::exchange(failure_, nullptr);
  offer.success = [this, success](const std::string& msg) {
    LogEvent("moneyboxcashcollected");
    ShowMoneyBoxRVPanel(false);
    if (success) success(msg);
  };
  offer.failure = [this, failure](const std::string& msg) {
    ShowMoneyBoxRVPanel(false);
    if (failure) failure(msg);
  };
  // Offline the box keeps its actions, so the next press can still pay it.
  if (!ShowRewardedOffer(this, std::move(offer))) {
    success_ = std::move(success);
    failure_ = std::move(failure);
  }
}

}  // namespace game
