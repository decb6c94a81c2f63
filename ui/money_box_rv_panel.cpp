// The cash box offer's texts and its watch button.
#include "ui/money_box_rv_panel.h"

#include <utility>

#include "core/game_events.h"
#include "core/game_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/area_tutorials.h"
#include "ui/game_tutorial_manager.h"
#include "ui/rewarded_offer.h"
#include "ui/ui_controller.h"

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

namespace {
bool Overlaps(const engine::GameObject* panel, const engine::Rect& card) {
  if (!panel || !panel->activeInHierarchy()) return false;
  const auto* rect = panel->GetComponent<engine::RectTransform>();
  const engine::Rect overlap = rect ? rect->screenRect().Intersect(card) : engine::Rect{};
  return overlap.width > 0 && overlap.height > 0;
}
}  // namespace

bool MoneyBoxRVPanel::CoveredByPanel() {
  // The no-internet panel sits under the HUD's cards but is the one to answer.
  if (UIController* ui = UIController::instance; ui && ui->turnInternetOnPanel.shown) return true;
  GameTutorialManager* tutorial = GameTutorialManager::instance;
  const auto* card = moneyBoxPanel.panel ? moneyBoxPanel.panel->GetComponent<engine::RectTransform>() : nullptr;
  if (!tutorial || !card) return false;
  const engine::Rect area = card->screenRect();
  const engine::GameObject* dimming = tutorial->tutorialOverlayPanel ? tutorial->tutorialOverlayPanel->gameObject() : nullptr;
  if (Overlaps(dimming, area) || Overlaps(tutorial->overlayTapPanel.get(), area) ||
      Overlaps(tutorial->overlayInstructionCntnr.get(), area))
    return true;
  // A step's own panel counts when it is one of the tutorial's, drawn after the card; hints and HUD
  // panels a step shows lie under the card.
  const TutorialSubTask* step = tutorial->CurrentSubTask();
  const engine::GameObject* panel = step ? step->subTaskUIObject.get() : nullptr;
  return panel && panel->transform().IsChildOf(tutorial->transform()) && Overlaps(panel, area);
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
