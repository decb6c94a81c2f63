// Moneyboxes: landing, the offer on hover and tap, and the opening after the last video.
#include "services/moneyboxes.h"

#include "core/player_data_manager.h"
#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/graphics/outline.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "services/monetization_manager.h"
#include "services/rotatereward.h"
#include "ui/bill_board.h"
#include "ui/hud_counters.h"
#include "ui/hud_messages.h"
#include "ui/money_box_rv_panel.h"

namespace game {
// A box passes from falling to landed to opened. The first collision with something other than the
// player lands it, which starts its animation, spin and effects. Hover and tap lead to the same
// panel, whose success callback counts one video. Once the count reaches requiredRVToUnlocked, the
// box reports to the MonetizationManager, pays its cash after kPayoutDelay and destroys itself.
// The opened state is not stored but derived from the two counters, so raising the count is also
// what ends further offers.
REGISTER_COMPONENT(Moneyboxes);

namespace {
void ShowEffect(const engine::Ref<engine::GameObject>& effect) {
  if (!effect) return;
  effect->SetActive(true);
  if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();
}
}  // namespace

void Moneyboxes::ReadFields(engine::FieldReader& f) {
  f("boxName", boxName)("cashReward", cashReward)("requiredRVToUnlocked", requiredRVToUnlocked);
  f("totalAdsText", totalAdsText)("lid", lid)("canvas", canvas)("dropEffect", dropEffect)("glowEffect", glowEffect);
}

void Moneyboxes::Start() {
  // With 0 required, IsOpened would hold before any video, so the panel would never be offered and
  // Open never reached.
  if (requiredRVToUnlocked < 1) {
    engine::log::Warning("Reward box '{}' needs {} videos; it opens after one", boxName, requiredRVToUnlocked);
    requiredRVToUnlocked = 1;
  }
  UpdateLabel();
  // The box goes in as a parameter because parameters live in the routine's frame, while captures
  // would die with this temporary lambda. It is tested again after the frame's wait, as it may be
  // gone by then.
  StartRoutine([](engine::Ref<Moneyboxes> self) -> engine::Routine {
    co_await engine::NextFrame{};
    if (auto* outline = self ? self->gameObject()->GetComponent<engine::Outline>() : nullptr) outline->SetEnabled(true);
  }(this));
  engine::GameObject* animated = lid ? lid.get() : gameObject();
  animator = animated->GetComponentInChildren<engine::Animator>(true);
  // If the landing came before Start, OnCollisionEnter found no animator to enable; landed_ then
  // keeps it from being switched off here.
  if (animator && !landed_) animator->SetEnabled(false);  // the lid waits for the landing
}

void Moneyboxes::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject();
  // Touching the player does not count as landing, and a second contact must not replay the
  // effects.
  if (landed_ || (other && other->CompareTag("Player"))) return;
  landed_ = true;
  ShowEffect(dropEffect);
  if (animator) animator->SetEnabled(true);
  // The fall may have tilted the box; it is set upright before the spin about the vertical begins.
  transform()->SetEulerAngles({0, 0, 0});
  if (auto* spin = gameObject()->GetComponent<Rotatereward>()) spin->SetEnabled(true);
  // Without its body the landed box is no longer moved by physics; its collider stays until Open.
  if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) engine::Destroy(body);
  ShowEffect(glowEffect);
}

void Moneyboxes::OpenMoneyBoxPanel() {
  if (IsOpened()) return;
  MoneyBoxRVPanel* panel = MoneyBoxRVPanel::instance;
  if (!panel) return;
  // Under another panel the card could be neither read nor pressed: it comes up once that is gone,
  // as the box is looked at every frame.
  if (panel->CoveredByPanel()) return panel->ShowMoneyBoxRVPanel(false);
  // The answer can arrive after the box is destroyed, so the callbacks hold a checked reference
  // instead of a bare this.
  panel->EnableMoneyBoxPanel(
      cashReward, requiredRVToUnlocked,
      [self = engine::Ref<Moneyboxes>(this)](const std::string&) { if (self) self->OnSuccessRV(); },
      [self = engine::Ref<Moneyboxes>(this)](const std::string&) { if (self) self->OnFailureRV(); });
}

void Moneyboxes::OnHoverItems() { OpenMoneyBoxPanel(); }
void Moneyboxes::OnInteract() { OpenMoneyBoxPanel(); }

void Moneyboxes::TurnOffOutline() {
  if (MoneyBoxRVPanel* panel = MoneyBoxRVPanel::instance) panel->ShowMoneyBoxRVPanel(false);
}

void Moneyboxes::OnSuccessRV() {
  if (IsOpened()) return;  // a late answer for a box already paying out
  // With 2 required, the first video gives 1 and the label shows 1; the second gives 2, opens the
  // box and sets the label to 0.
  totalRVWatched += 1;
  if (IsOpened()) Open();
  UpdateLabel();
}

void Moneyboxes::Open() {
  if (canvas) canvas->SetActive(false);
  if (MonetizationManager* manager = MonetizationManager::instance) {
    manager->totalMoneyBoxesAdsWatched += 1;
    // The count already includes this box, so the third one makes it 3 and triggers the reset.
    if (manager->totalMoneyBoxesAdsWatched > 2) manager->ResetDroneMechanism();
  }
  if (auto* spin = gameObject()->GetComponent<Rotatereward>()) spin->SetEnabled(false);
  if (auto* collider = gameObject()->GetComponent<engine::BoxCollider>()) collider->SetEnabled(false);
  if (!gameObject()->GetComponent<BillBoard>()) gameObject()->AddComponent<BillBoard>();
  TurnOffOutline();
  Invoke([this] { PayOut(); }, kPayoutDelay);
}

// The player's balance and the on-screen counter are updated separately, and either may be absent.
// The box goes last, since its cashReward is read until then.
void Moneyboxes::PayOut() {
  if (PlayerDataManager* player = PlayerDataManager::instance) player->UpdateCash(cashReward);
  if (HudCounters* counters = HudCounters::instance) counters->UpdateCurrency(cashReward);
  if (HudMessages* messages = HudMessages::instance)
    messages->DisplayInstructions("$" + std::to_string(cashReward) + " Reward collected!");
  engine::Destroy(gameObject());
}

void Moneyboxes::UpdateLabel() {
  if (totalAdsText) totalAdsText->text = std::to_string(requiredRVToUnlocked - totalRVWatched);
}

}  // namespace game
