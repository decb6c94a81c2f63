// The robbery HUD's buttons: the Thief Buster and recovery videos and the explanation's close button.
#include "ui/robbery_hud.h"

#include "core/game_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/ui/button.h"
#include "services/ads_mediation_manager.h"
#include "services/internet_connectivity.h"
#include "staff/security_guard_manager.h"
#include "staff/theif_manager.h"
#include "ui/ui_controller.h"

namespace game {

RobberyHud* RobberyHud::instance = nullptr;
REGISTER_COMPONENT(RobberyHud);

namespace {
void Event(const char* name) {
  if (GameManager::instance) GameManager::instance->CallFireBase(name);
}
void Say(const std::string& message) {
  if (UIController::instance && !message.empty()) UIController::instance->DisplayInstructions(message);
}
// No connection: the button's own event and the no-internet panel; true when a video may be asked for.
bool Online(const char* noNetEvent) {
  if (InternetConnectivity::Available()) return true;
  Event(noNetEvent);
  if (UIController::instance) UIController::instance->OpenNoNetPanel();
  return false;
}
}  // namespace

void RobberyHud::ReadFields(engine::FieldReader& f) {
  f("theifTimeContainer", theifTimeContainer)("theifTimer", theifTimer)("theifCountText", theifCountText);
  f("theifInstructionPanel", theifInstructionPanel)("thiefBusterBtn", thiefBusterBtn);
  f("recoverTheftMoneyBtn", recoverTheftMoneyBtn)("instructionCloseBtn", instructionCloseBtn);
}

void RobberyHud::Awake() { engine::TakeNewestInstance(instance, this); }
void RobberyHud::OnDestroy() { engine::ReleaseInstance(instance, this); }

void RobberyHud::Start() {
  for (UiPanel* p : {&theifTimeContainer, &theifInstructionPanel, &thiefBusterBtn, &recoverTheftMoneyBtn})
    p->SetShown(false);
  Bind(thiefBusterBtn, &RobberyHud::OnPressThiefBusterRVMonetization);
  Bind(recoverTheftMoneyBtn, &RobberyHud::OnPressTheftMoneyRecoverRVMonetization);
  if (auto* b = instructionCloseBtn ? instructionCloseBtn->GetComponent<engine::Button>() : nullptr)
    b->onClick.Subscribe(this, [this] { OnCloseThiefInstructionPanel(); });
}

void RobberyHud::Bind(const UiPanel& button, void (RobberyHud::*handler)()) {
  if (auto* b = button.panel ? button.panel->GetComponent<engine::Button>() : nullptr)
    b->onClick.Subscribe(this, [this, handler] { (this->*handler)(); });
}

void RobberyHud::OnCloseThiefInstructionPanel() {
  if (TheifManager::instance) TheifManager::instance->HideThiefInstructionPanel();
  else theifInstructionPanel.SetShown(false);
}

void RobberyHud::OnPressThiefBusterRVMonetization() {
  if (!Online("Clicthiefbuster_no_net")) return;
  Event("watchthiefbbusterad");
  AdsMediationManager* ads = AdsMediationManager::instance;
  if (!ads) return Say("Ad Not Available!");
  ads->ShowRewardedVideo(
      this,
      [this](const std::string&) {
        thiefBusterBtn.SetShown(false);
        if (SecurityGuardManager::instance) SecurityGuardManager::instance->ThiefBusterRewardSuccess();
        Event("theifbusteraquired");
      },
      [](const std::string& message) {
        Event("theifbusteraquirfailed");
        Say(message);
      });
}

void RobberyHud::OnPressTheftMoneyRecoverRVMonetization() {
  if (!Online("Clicktheftmoneyrecover_no_net")) return;
  Event("watchtheftmoneyrecoverad");
  AdsMediationManager* ads = AdsMediationManager::instance;
  if (!ads) return Say("Ad Not Available!");
  ads->ShowRewardedVideo(
      this,
      [this](const std::string&) {
        recoverTheftMoneyBtn.SetShown(false);
        if (TheifManager::instance) TheifManager::instance->TheftMoneyRecoverSuccess();
        Event("theftmoneyrecovered");
      },
      [](const std::string& message) {
        Event("theftmoneyrecoverfailed");
        Say(message);
      });
}

}  // namespace game
