// The belt product's scan and slide, and the change note's flight.
#include "store/till_objects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "store/cash_counter_manager.h"
#include "store/super_store_manager.h"
#include "ui/hud_button_sound.h"
#include "ui/ui_controller.h"

namespace game {

// Carries a sold product off the belt and a change note across the till. Both movers cover a
// fraction of the remaining gap each frame, so they slow down as they close in and count as
// arrived within a small distance. A scan by tap or by cashier goes through Bill, which flips the
// state and charges the till; from the next Update the product slides, and at the end the till is
// told and the object destroyed.
REGISTER_COMPONENT(Superstoreitems);
REGISTER_COMPONENT(Animatecurrancy);
REGISTER_COMPONENT(Currancynote);

namespace {
float Distance(engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
}  // namespace

CashCounterManager* Superstoreitems::Bill(int id) {
  // A product already sliding is refused here, so a second tap or scan cannot charge its price
  // again.
  if (Scanned()) return nullptr;
  CashCounterManager* till = SuperStoreManager::instance ? SuperStoreManager::instance->Till(id) : nullptr;
  if (!till) return nullptr;
  animationState = BillingItemsAnimationState::AfterBill;
  if (till->CustomerCartItemsDestructionPoint) destructionPoint = till->CustomerCartItemsDestructionPoint->transform().position();
  else destructionPoint = transform()->position();
  till->ShowPricePopup(transform()->position(), Price);
  till->AddTotalBill(Price);
  // The till counts the scan once it has settled; the product may be gone by then.
  till->StartRoutine(till->SettleScan());
  return till;
}

void Superstoreitems::OnInteract(int id) {
  if (!Bill(id)) return;
  for (engine::Collider* c : gameObject()->GetComponents<engine::Collider>()) c->SetEnabled(false);
  PlayHudButtonSound();
}

void Superstoreitems::OnCashierInteract(int id) {
  if (CashCounterManager* till = Bill(id)) till->PlayCashCounterSound(UIController::instance ? UIController::instance->uiButtonSound : nullptr);
}

void Superstoreitems::Update() {
  if (!Scanned()) return;
  const engine::Vec3 at = transform()->position();
  // The factor is capped at 1 so that a long frame lands on the point instead of passing it. At
  // kBeltSpeed 2, a 0.1 s frame covers a fifth of what is left.
  transform()->SetPosition(at + (destructionPoint - at) * std::clamp(kBeltSpeed * engine::GameTime().deltaTime(), 0.0f, 1.0f));
  if (Distance(transform()->position(), destructionPoint) < kBeltEnd) {
    if (CashCounterManager* till = SuperStoreManager::instance ? SuperStoreManager::instance->Till(counterId) : nullptr)
      till->OnRemoveItem(gameObject());
    engine::Engine::Get().Destroy(gameObject());
    // Leaving AfterBill makes Scanned false, so another Update before the object is gone would not
    // report it to the till twice.
    animationState = BillingItemsAnimationState::OnDesk;
  }
}

void Currancynote::ReadFields(engine::FieldReader& f) {
  f("currancyIndex", currancyIndex)("currancyValue", currancyValue)("isCent", isCent);
}

void Currancynote::OnInteract() const { PlayHudButtonSound(); }

void Animatecurrancy::ReadFields(engine::FieldReader& f) { f("speed", speed); }

void Animatecurrancy::Update() {
  if (moveState == CurrancyMove::Destroy) return;
  const engine::Vec3 at = transform()->position();
  transform()->SetPosition(at + (destination - at) * std::clamp(speed * engine::GameTime().deltaTime(), 0.0f, 1.0f));
  // Only a note bound for the box ends here; one sent to the tray stays alive at its destination.
  if (moveState == CurrancyMove::MovetoBox && Distance(transform()->position(), destination) < 0.01f) {
    moveState = CurrancyMove::Destroy;
    // The identity rotation levels the note, which then rests for 0.2 s, since the Destroy state
    // stops Update from moving it.
    transform()->SetRotation({1, 0, 0, 0});
    engine::Engine::Get().Destroy(gameObject(), 0.2f);
  }
}

}  // namespace game
