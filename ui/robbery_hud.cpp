// The robbery HUD's buttons: the Thief Buster and recovery videos and the explanation's close button.
#include "ui/robbery_hud.h"

#include "core/game_events.h"
#include "core/game_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/ui/button.h"
#include "staff/security_guard_manager.h"
#include "staff/theif_manager.h"
#include "ui/rewarded_offer.h"

namespace game {

RobberyHud* RobberyHud::instance = nullptr;
REGISTER_COMPONENT(RobberyHud);


void RobberyHud::ReadFields(engine::FieldReader& f) {
  f("theifTimeContainer", theifTimeContainer)("theifTimer", theifTimer)("theifCountText", theifCountText);
  f("theifInstructionPanel", theifInstructionPanel)("thiefBusterBtn", thiefBusterBtn);
  f("recoverTheftMoneyBtn", recoverTheftMoneyBtn)("instructionCloseBtn", instructionCloseBtn);
}

void RobberyHud::Awake() { engine::TakeNewestInstance(instance, this); }
void RobberyHud::OnDestroy() { engine::ReleaseInstance(instance, this); }

// The four elements start hidden whatever state the scene gave them. Nothing in this class shows
// them again; its own handlers only hide them.
void RobberyHud::Start() {
  for (UiPanel* p : {&theifTimeContainer, &theifInstructionPanel, &thiefBusterBtn, &recoverTheftMoneyBtn})
    p->SetShown(false);
  Bind(thiefBusterBtn, &RobberyHud::OnPressThiefBusterRVMonetization);
  Bind(recoverTheftMoneyBtn, &RobberyHud::OnPressTheftMoneyRecoverRVMonetization);
  // The close button is a plain object reference rather than a UiPanel, so it can't go through
  // Bind.
  if (auto* b = instructionCloseBtn ? instructionCloseBtn->GetComponent<engine::Button>() : nullptr)
    b->onClick.Subscribe(this, [this] { OnCloseThiefInstructionPanel(); });
}

// A panel that is unset or has no Button component is skipped without error. The member pointer is
// captured by value, so the subscription doesn't depend on this call's arguments.
void RobberyHud::Bind(const UiPanel& button, void (RobberyHud::*handler)()) {
  if (auto* b = button.panel ? button.panel->GetComponent<engine::Button>() : nullptr)
    b->onClick.Subscribe(this, [this, handler] { (this->*handler)(); });
}

// The manager closes its own explanation when there is one; hiding the panel directly is the
// fallback that keeps the button working without it.
void RobberyHud::OnCloseThiefInstructionPanel() {
  if (TheifManager::instance) TheifManager::instance->HideThiefInstructionPanel();
  else theifInstructionPanel.SetShown(false);
}

// The failure response is left empty, which ShowRewardedOffer accepts: a failed video sends the
// fail event and shows any message, and the button stays for another try.
void RobberyHud::OnPressThiefBusterRVMonetization() {
  RewardedOffer offer{"Clicthiefbuster_no_net", "watchthiefbbusterad", "theifbusteraquirfailed", {}, {}};
  // Runs only when the video pays. Hiding the button here rather than on the press keeps the offer
  // open until the reward is earned.
  offer.success = [this](const std::string&) {
    thiefBusterBtn.SetShown(false);
    if (SecurityGuardManager::instance) SecurityGuardManager::instance->ThiefBusterRewardSuccess();
    LogEvent("theifbusteraquired");
  };
  // The result can be ignored: the responses are built anew on each press, so an offline attempt
  // leaves nothing to restore, unlike the cash box, which must take its stored actions back.
  ShowRewardedOffer(this, std::move(offer));
}

// Follows the same course as the Thief Buster offer, but the reward goes to TheifManager. The
// button likewise stays shown when the player is offline or the video fails.
void RobberyHud::OnPressTheftMoneyRecoverRVMonetization() {
  RewardedOffer offer{"Clicktheftmoneyrecover_no_net", "watchtheftmoneyrecoverad", "theftmoneyrecoverfailed", {}, {}};
  offer.success = [this](const std::string&) {
    recoverTheftMoneyBtn.SetShown(false);
    if (TheifManager::instance) TheifManager::instance->TheftMoneyRecoverSuccess();
    LogEvent("theftmoneyrecovered");
  };
  ShowRewardedOffer(this, std::move(offer));
}

}  // namespace game
