// Bank trash: hover lines by the hands, and removal with the dust bin unless a cleaner is at work.
#include "premises/bank_dust_bin_trash.h"

#include <string>

#include "bank/bank_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "premises/player_interaction.h"
#include "premises/tool_target.h"
#include "premises/trash_triggers.h"
#include "staff/cleaner_manager.h"

namespace game {
REGISTER_COMPONENT(BankDustBinTrash);

namespace {
constexpr const char* kDustBin = "Dust Bin";
const std::string kBankArea = "Bank";
constexpr const char* kTask = "B1_TrashPick";

bool CleanerAtWork() { return CleanerManager::instance && CleanerManager::instance->totalCleanerSpawned > 0; }
}  // namespace

void BankDustBinTrash::ReadFields(engine::FieldReader& f) { f("trashId", trashId); }

void BankDustBinTrash::Start() {
  ToolTarget::SetOutline(gameObject(), false);
}

void BankDustBinTrash::OnHoverItems() {
  if (CleanerAtWork()) return ToolTarget::Say("A Cleaner Is Already Cleaning");
  if (ToolTarget::HoldsItem()) return;
  if (!ToolTarget::HeldTool()) {
    ToolTarget::Hover("Select Dustbin To Remove Trash!", HoverInstructionType::Tools);
  } else if (ToolTarget::Holds(kDustBin)) {
    ToolTarget::Hover("Tap To Remove Trash!", HoverInstructionType::General, true);
    ToolTarget::CompleteSubTaskOnce(kBankArea, kTask, "B1_Trash_S2");
  } else {
    ToolTarget::Hover("Select Dust Bin to Remove Trash!", HoverInstructionType::Tools);
  }
  ToolTarget::SetOutline(gameObject(), true);
}

void BankDustBinTrash::OnInteract() {
  if (CleanerAtWork()) return ToolTarget::Say("A Cleaner Is Already Cleaning");
  if (!ToolTarget::Holds(kDustBin)) return ToolTarget::Say("Use Dustbin To Remove Trash Items!");
  if (PlayerInteraction::instance) PlayerInteraction::instance->MoveDustParticle(gameObject());
  ToolTarget::CompleteSubTask(kTask, "B1_Trash_S_" + std::to_string(trashId), nullptr);
  if (BankManager::instance) BankManager::instance->OnRemoveDustBinTrash();
  gameObject()->SetActive(false);
  ToolTarget::LightHaptic();
  if (auto* trigger = gameObject()->GetComponent<TrashTriggers>()) trigger->DestroyTrash();
}

// While the tutorial's trash step lights every piece for the held dust bin, a piece the crosshair
// passes over stays lit, so the player can still see what is left to pick up.
void BankDustBinTrash::TurnOffOutline() {
  if (ToolTarget::Holds(kDustBin) && ToolTarget::TaskOpen(kBankArea, kTask)) return;
  ToolTarget::SetOutline(gameObject(), false);
}

}  // namespace game
