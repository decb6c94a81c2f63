// Bank dust stains: hover lines by the hands, and mopping.
#include "premises/bank_mop_trash.h"

#include <string>

#include "bank/bank_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "premises/player_interaction.h"
#include "premises/tool_target.h"

namespace game {
// A stain responds to the crosshair and to taps according to what the player holds, and a tap with
// the right tool clears it. It keeps no cleaned flag: clearing completes its tutorial step, tells
// the bank hub and deactivates the whole object. Hovering turns the outline on, and Start and
// TurnOffOutline turn it off.
REGISTER_COMPONENT(BankMopTrash);

namespace {
// The tool is matched by this name; only the texts shown to the player call it a mop.
constexpr const char* kMop = "Brush";
const std::string kBankArea = "Bank";
constexpr const char* kTask = "B1_DustRemove";
}  // namespace

void BankMopTrash::ReadFields(engine::FieldReader& f) { f("mopTrashId", mopTrashId); }

void BankMopTrash::Start() {
  ToolTarget::SetOutline(gameObject(), false);
}

void BankMopTrash::OnHoverItems() {
  if (ToolTarget::HoldsItem()) return;
  if (ToolTarget::Holds(kMop)) {
    ToolTarget::Hover("Tap To Remove Dust!", HoverInstructionType::General, true);
    ToolTarget::CompleteSubTaskOnce(kBankArea, kTask, "B1_Dust_S2");
  } else {
    ToolTarget::Hover("Select Mop To Remove Dust!", HoverInstructionType::Tools);
  }
  ToolTarget::SetOutline(gameObject(), true);
}

void BankMopTrash::OnInteract() {
  if (!ToolTarget::HeldTool()) return ToolTarget::Say("Pick Mop to remove Stains");
  if (!ToolTarget::Holds(kMop)) return ToolTarget::Say("Pick Mop to Remove Stains");
  if (PlayerInteraction::instance) PlayerInteraction::instance->MoveDustParticle(gameObject());
  // The id is part of the step name, so a stain with id 3 completes "B1_Dust_S_3".
  ToolTarget::CompleteSubTask(kTask, "B1_Dust_S_" + std::to_string(mopTrashId), nullptr);
  if (BankManager::instance) BankManager::instance->OnRemoveMopDust();
  gameObject()->SetActive(false);
  ToolTarget::LightHaptic();
}

void BankMopTrash::TurnOffOutline() { ToolTarget::SetOutline(gameObject(), false); }

}  // namespace game
