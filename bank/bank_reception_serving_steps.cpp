// The serving flows' shared steps.
#include "bank/bank_reception_serving_steps.h"

#include <cstdint>
#include <limits>

#include "bank/bank_customer.h"
#include "bank/bank_manager.h"
#include "bank/bank_reception_camera.h"
#include "bank/money_box.h"
#include "core/game_events.h"
#include "core/sound_controller.h"
#include "engine/core/engine.h"
#include "bank/bank_reception_computer.h"
#include "bank/bank_reception_tray.h"
#include "bank/bank_reception_identity.h"
#include "bank/bank_reception_screens.h"
#include "bank/bank_reception_seat.h"
#include "bank/bank_reception_serving.h"
#include "bank/deposit_notes.h"
#include "core/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/text_mesh.h"
#include "ui/bank_reception_ui.h"
#include "ui/game_tutorial_manager.h"
#include "ui/hud_messages.h"

namespace game::serving_steps {

// Small helpers that let the counter flows switch screens, texts and HUD parts without checking
// for each one: a missing UI, screen or label makes the call do nothing. Hud hands back null when
// no UI exists, so its callers test the result. CompletePayout and TurnAway are the larger steps
// that end a visit. Both address the visitor first and clear bankCustomer afterwards.
BankReceptionUI* Hud() { return BankReceptionUI::instance; }

void Tutorial(const std::string& task, const std::string& subTask, const std::string& area) {
  if (GameTutorialManager::instance) GameTutorialManager::instance->OnSubTaskComplete(task, subTask, &area);
}

void Show(const engine::Ref<engine::GameObject>& screen, bool shown) {
  if (screen) screen->SetActive(shown);
}

void SetText(const engine::Ref<engine::TextMesh>& text, const std::string& value) {
  if (text) text->text = value;
}

// Hiding comes first, so a screen that is itself in the list ends up on. Null leaves all five off,
// and a screen outside the list, such as a locker panel, is not hidden by this call.
void ShowOnly(BankReceptionComputer& c, const engine::Ref<engine::GameObject>& screen) {
  for (const engine::Ref<engine::GameObject>* s : {&c.screens->accOpenPanel, &c.screens->depositPanel, &c.screens->withdrawPanel, &c.screens->defaultPanel,
                                                   &c.screens->NoSignalPanel})
    Show(*s, false);
  Show(screen, true);
}

void SetCountingDisplay(BankReceptionComputer& c, const std::string& value) {
  DepositNotes* notes = c.serving->NoteStack ? c.serving->NoteStack->GetComponent<DepositNotes>() : nullptr;
  if (notes) SetText(notes->CountingMachineTxt, value);
}

int Share(int amount, int percent) {
  // The product is formed in 64 bits: 30,000,000 at 150 percent passes through 4,500,000,000, too
  // big for int, before becoming 45,000,000. A result still too large is clamped, so 2,000,000,000
  // at 150 percent gives 2,147,483,647.
  const int64_t share = static_cast<int64_t>(amount) * percent / 100;
  if (share > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (share < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(share);
}

void ShowRefusalMarker(BankCustomer& customer) {
  engine::Transform& t = *customer.transform();
  // Index 1 exists only from two children up; a visitor without the marker shows none.
  if (t.childCount() < 2) return;
  engine::GameObject* marker = t.GetChild(1)->gameObject();
  marker->SetActive(true);
  if (auto* effect = marker->GetComponent<engine::ParticleSystem>(); effect && !effect->isPlaying()) effect->Play();
}

void CompletePayout(BankReceptionComputer& c) {
  // As when leaving: only a counted stack taken from the tray empties its slot.
  const int slot = c.seat->receptionCamScript ? c.seat->receptionCamScript->noteInHandIndex : -1;
  // With no camera script the slot is -1 and the tray keeps its stacks.
  if (c.deskTray->MoneyBox && slot >= 0) c.deskTray->MoneyBox->deleteNoteStack(slot);
  c.stopCountingClearTxt();
  // Needs a visitor: the caller must not have cleared bankCustomer before this step.
  c.bankCustomer->MoveTowardExitPoint();
  c.bankCustomer = nullptr;
  if (c.serving->currentNoteAtTarget) engine::Destroy(c.serving->currentNoteAtTarget);
  c.serving->currentNoteAtTarget = nullptr;
  c.PlayTransactionSounds();
  c.HandleCustomerRewards();
  ++c.identity->ServedCustomerCount;
  if (BankManager::instance) BankManager::instance->CheckTrashStatus();
}

void TurnAway(BankReceptionComputer& c) {
  if (BankReceptionUI* hud = Hud()) hud->confirmBTN(false);
  // Without a visitor the button is still hidden and the sound still played.
  if (c.bankCustomer) c.bankCustomer->Reject();
  c.bankCustomer = nullptr;
  SoundController::Play(c.serving->btnSound);
}

}  // namespace game::serving_steps
