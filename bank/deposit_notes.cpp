// DepositNotes: the deposit stack's flights, hover, counting run, growth and landing in a tray
// slot, and the reset that sends it back hidden.
#include "bank/deposit_notes.h"

#include <algorithm>
#include <cmath>

#include "bank/money_box.h"
#include "bank/note_flight.h"
#include "bank/vault_steps.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "premises/item_hands.h"

namespace game {
// Takes the deposit stack through a chain of routines, each stage started by a call from outside
// or by the stage before it. A tap flies it to the desk, where it hovers; MoveNoteAgainToTarget
// sends it to the counting machine, after which it grows at the count point and asks for the
// confirm; towardMoneyBox flies it into a tray slot, leaves a copy there and hides the stack. The
// flags mark the stage and hold off taps in between. trayTarget_ is the slot's reservation, and
// LandInTray settles it whether the flight ends normally, through Reset or through OnDisable.
REGISTER_COMPONENT(DepositNotes);

namespace {
const std::string kArea = "Serve_DepositCustomer";
const std::string kTask = "Deposit_Customer";
}  // namespace

void DepositNotes::ReadFields(engine::FieldReader& f) {
  f("spawnPoint", spawnPoint);
  f("targetPoint", targetPoint);
  f("countingMachinePoint", countingMachinePoint);
  f("countPoint", countPoint);
  f("drawerPoint", drawerPoint);
  f("moveSpeed", moveSpeed);
  f("CountingMachineTxt", CountingMachineTxt);
  f("noteCopyPrefab", noteCopyPrefab);
}

void DepositNotes::Awake() {
  countingDone = false;
  if (spawnPoint) transform()->SetPositionAndRotation(spawnPoint->transform().position(), spawnPoint->transform().rotation());
  // Kept because the later stages overwrite localScale; MoveNoteAgainToTarget and LandInTray put
  // this value back.
  originalScale = transform()->localScale;
  meshRenderer = gameObject()->GetComponent<engine::MeshRenderer>();
}

void DepositNotes::OnInteract(int) {
  // A counted stack whose confirm was refused (no tray, or a full one) asks for the confirm again,
  // so the deposit can still go into a tray once one is there.
  if (counted_ && !trayTarget_) {
    ShowCounterConfirmButton(true);
    return;
  }
  // isTouch covers the flight to the desk, hasInteracted the hover, and towardMachine the time
  // from the machine flight until towardMoneyBox, so a repeated tap cannot start a second flight
  // to the desk.
  if (hasInteracted || towardMachine || isTouch) return;
  isTouch = true;
  ClickWithPulse();
  countingDone = false;
  StartRoutine(MoveAndFlipToTarget());
}

engine::Routine DepositNotes::MoveAndFlipToTarget() {
  co_await FlyAndFlip(*transform(), targetPoint, moveSpeed);
  if (targetPoint) transform()->SetPositionAndRotation(targetPoint->transform().position(), targetPoint->transform().rotation());
  transform()->localScale = DeskScale();
  // The handle is kept so MoveNoteAgainToTarget can end the hover. isTouch stays set until the
  // hover raises hasInteracted, so one of the two tap guards is up throughout.
  breathingCoroutine = StartRoutine(BreathingEffect());
  CompleteTutorialStep(kArea, kTask, "Press_DepositNotes");
}

engine::Routine DepositNotes::BreathingEffect() {
  hasInteracted = true;
  isTouch = false;
  co_await Hover(*transform());
}

void DepositNotes::MoveNoteAgainToTarget() {
  hasInteracted = false;
  towardMachine = true;
  // Despite the name, true means carry on: the growth loop quits as soon as this is false, and the
  // machine flight is handed the same flag.
  stopCounting = true;
  // The hover has to end before the next flight starts, since both write to the same transform.
  if (breathingCoroutine) StopRoutine(breathingCoroutine);
  breathingCoroutine = {};
  transform()->localScale = originalScale;
  StartRoutine(MoveAndFlipToMachinePoint());
}

engine::Routine DepositNotes::MoveAndFlipToMachinePoint() {
  hasInteracted = false;
  bool arrived = false;
  co_await FlyAndFlip(*transform(), countingMachinePoint, moveSpeed, &arrived, [this] { return stopCounting; });
  // A flight that did not report arrival ends here, so nothing is hidden, grown or offered for
  // confirm.
  if (!arrived) co_return;
  transform()->SetPositionAndRotation(countingMachinePoint->transform().position(), countingMachinePoint->transform().rotation());
  transform()->localScale = InletScale();
  co_await engine::Wait{kInletWait};
  // The jump from the inlet to the count point happens while the stack is invisible, for
  // kHiddenWait (0.1 s).
  if (meshRenderer) meshRenderer->SetEnabled(false);
  co_await engine::Wait{kHiddenWait};
  if (countPoint) transform()->SetPositionAndRotation(countPoint->transform().position(), countPoint->transform().rotation());
  transform()->localScale = CountScale();
  if (meshRenderer) meshRenderer->SetEnabled(true);
  // True only while the stack grows: ScaleYFrom10To120 clears it again at the end.
  countingDone = true;
  stopCounting = true;
  StartRoutine(ScaleYFrom10To120(kGrowTime));
}

// Grows only the height, from 10 to kGrownHeight, in step with elapsed time. With a duration of
// 1.5 s, at 0.75 s the height is 10 + 110 * 0.5 = 65; the clamp keeps a long last frame from
// overshooting 120.
engine::Routine DepositNotes::ScaleYFrom10To120(float duration) {
  const engine::Vec3 start = transform()->localScale;
  transform()->localScale = {start.x, 10, start.z};
  float elapsed = 0;
  while (elapsed < duration) {
    // Reset clears stopCounting, and leaving here skips the outline, counted_ and the confirm
    // button.
    if (!stopCounting) co_return;
    elapsed += engine::GameTime().deltaTime();
    const engine::Vec3 now = transform()->localScale;
    transform()->localScale = {now.x, 10 + (kGrownHeight - 10) * std::clamp(elapsed / duration, 0.f, 1.f), now.z};
    co_await engine::NextFrame{};
  }
  transform()->localScale = {start.x, kGrownHeight, start.z};
  SetItemOutline(gameObject(), true);
  countingDone = false;
  // Set only after the full growth; from now until towardMoneyBox a tap reopens the confirm.
  counted_ = true;
  ShowCounterConfirmButton(true);
}

void DepositNotes::towardMoneyBox(engine::Transform* slotPoint) {
  // Without a slot nothing changes: counted_ stays set, so a tap can still ask for the confirm
  // again.
  if (!slotPoint) return;
  hasInteracted = false;
  towardMachine = false;
  counted_ = false;
  // Set before the routine starts, so IsMovingToTray and IsMovingToSlot report the slot as taken
  // right after this call.
  trayTarget_ = slotPoint->gameObject();
  StartRoutine(MoveAndFlipToMoneyBoxPoint(trayTarget_));
}

engine::Routine DepositNotes::MoveAndFlipToMoneyBoxPoint(engine::Ref<engine::GameObject> slotPoint) {
  engine::Transform& s = *transform();
  const engine::Vec3 start = s.position();
  const engine::Vec3 peak = start + engine::Vec3(0, kPopHeight, 0);
  // Lifts the stack by kPopHeight over kPopTime before the flight. Time is added before the
  // position is written, so the last pass lands exactly on the peak: a 0.05 s frame covers a
  // quarter of the way, 0.075 of 0.3.
  for (float pop = 0; pop < kPopTime;) {
    pop += engine::GameTime().deltaTime();
    s.SetPosition(glm::mix(start, peak, std::clamp(pop / kPopTime, 0.f, 1.f)));
    co_await engine::NextFrame{};
  }
  renderersHidden_ = false;
  co_await FlyAndFlip(s, slotPoint, moveSpeed, nullptr, {}, [this](float progress) {
    // From nine tenths of the flight on the stack is hidden; renderersHidden_ makes this happen
    // once instead of walking the child renderers on each later step.
    if (progress >= kHideAt && !renderersHidden_) {
      renderersHidden_ = true;
      SetRenderers(false);
    }
  });
  LandInTray(true);
  co_await engine::Wait{kSlotRest};
  GoBackHidden();
}

void DepositNotes::LandInTray(bool save) {
  engine::GameObject* point = trayTarget_.get();
  // The reservation is released before anything else, so a second call finds no target. That
  // matters in Reset, which lands the stack and then hides it, which leads to OnDisable.
  trayTarget_.reset();
  if (!point || point->IsDestroyPending() || noteCopyPrefab.name.empty()) return;
  engine::GameObject* copy = engine::Instantiate(noteCopyPrefab.name, point->transform().position(),
                                                 point->transform().rotation(), &point->transform());
  if (copy) {
    // The copy is a picture of the stack: no tray behaviour, collider or body of its own.
    for (auto* tray : copy->GetComponents<MoneyBox>()) engine::Destroy(tray);
    for (auto* collider : copy->GetComponents<engine::Collider>()) {
      // Switched off as well as destroyed, so it stops colliding even if the destruction is
      // carried out later.
      collider->SetEnabled(false);
      engine::Destroy(collider);
    }
    for (auto* body : copy->GetComponents<engine::Rigidbody>()) engine::Destroy(body);
    copy->transform().localPosition = engine::Vec3(0);
    copy->transform().localRotation = engine::Quat(1, 0, 0, 0);
    // Takes the stack's present scale, 60 x 120 x 60 after a full growth, so it must run before
    // originalScale is restored below.
    copy->transform().localScale = transform()->localScale;
  }
  transform()->SetPositionAndRotation(point->transform().position(), point->transform().rotation());
  transform()->localScale = originalScale;
  if (save) SaveVaultStacks();
}

void DepositNotes::GoBackHidden() {
  if (spawnPoint) transform()->SetPositionAndRotation(spawnPoint->transform().position(), spawnPoint->transform().rotation());
  // Undoes the hiding from the tray flight, so the stack is visible when it is next activated.
  SetRenderers(true);
  gameObject()->SetActive(false);
  ShowCounterConfirmButton(false);
}

// The order is machine inlet, count point, spawn point; an unassigned point comes back as null.
std::tuple<engine::Transform*, engine::Transform*, engine::Transform*> DepositNotes::countingMachinePoints() const {
  auto t = [](const engine::Ref<engine::GameObject>& o) { return o ? &o->transform() : nullptr; };
  return {t(countingMachinePoint), t(countPoint), t(spawnPoint)};
}

engine::Transform* DepositNotes::drawerPoints() const { return drawerPoint ? &drawerPoint->transform() : nullptr; }

void DepositNotes::onPressRej() { Reset(); }
void DepositNotes::OnLeaveCounter() { Reset(); }

void DepositNotes::Reset() {
  // Must come first: the landing copies the stack's current scale and moves the stack to the slot,
  // and the spawn pose below then overrides that position.
  if (trayTarget_) LandInTray(true);
  counted_ = false;
  hasInteracted = towardMachine = isTouch = countingDone = stopCounting = false;
  if (spawnPoint) {
    transform()->SetPosition(spawnPoint->transform().position());
    // Built from the forward direction and world up, so a roll of the spawn point is not carried
    // over.
    transform()->SetRotation(engine::LookRotation(spawnPoint->transform().forward(), engine::kUp));
  }
  gameObject()->SetActive(false);
}

// Hiding the stack ends its routines; a stack already on its way into a tray lands there, so the
// slot reserved for it never stays empty. No save from here: the scene may be going.
void DepositNotes::OnDisable() {
  breathingCoroutine = {};
  if (trayTarget_) LandInTray(false);
  counted_ = false;
  // A stack hidden late in the tray flight has its renderers off; they are restored here for its
  // next use.
  SetRenderers(true);
  hasInteracted = towardMachine = isTouch = false;
}

void DepositNotes::SetRenderers(bool on) {
  for (engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) r->SetEnabled(on);
}

}  // namespace game
