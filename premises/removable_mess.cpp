// The world's removable mess: hover lines and taps by the hands, removal with the right tool, and
// the supermarket's count of what was cleared from its side of the street.
#include "premises/removable_mess.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "premises/player_interaction.h"
#include "premises/tool_target.h"
#include "store/super_store_manager.h"

namespace game {
// Runs six kinds of mess through one shared hover and tap. Each kind passes its own row of rules
// to RemovableMess, naming the tool that clears it, the lines to show and an optional supermarket
// report. Hovering picks a line by what the hands hold; tapping with the right tool hides the
// piece and, for supermarket mess, calls the report. The classes differ only in their row, the
// fields they read and what they answer for relation and label.
REGISTER_COMPONENT(DustBinTrash);
REGISTER_COMPONENT(RemovableTrash);
REGISTER_COMPONENT(MopTrash);
REGISTER_COMPONENT(RemovableDust);
REGISTER_COMPONENT(HammerTrash);
REGISTER_COMPONENT(RemovableWoods);

namespace {
// Compared with the held tool object's name, so these must match it exactly. The tool the texts
// call a mop is matched as "Brush".
constexpr const char* kDustBin = "Dust Bin";
constexpr const char* kMop = "Brush";
constexpr const char* kHammer = "Hammer";
constexpr const char* kWoodLine = "Pick hammer to remove wood";

// Columns follow Rules: tool, hover without a tool, with the right one, with another, tap without
// a tool, tap with another, then the report. The texts are plain pointers, so swapped columns
// still compile.
const RemovableMess::Rules kDustBinTrash{kDustBin, "Select Dustbin To Remove Trash!", "Tap To Remove Trash!",
                                         "Select Dust Bin to Remove Trash!", "Use Dustbin To Remove Trash Items!",
                                         "Use Dustbin To Remove Trash Items!", nullptr};
const RemovableMess::Rules kRemovableTrash{kDustBin, "Select Dustbin To Remove Trash!", "Tap To Remove Trash!",
                                           "Select Dust Bin to Remove Trash!", "Use Dustbin To Remove Items!",
                                           "Pick Dust Bin to remove trash", &SuperStoreManager::OnRemoveStoreTrash};
const RemovableMess::Rules kMopTrash{kMop, "Select Mop To Remove Dust!", "Tap To Remove Dust!",
                                     "Select Mop To Remove Dust!", "Pick Mop to remove Stains",
                                     "Pick Mop to Remove Stains", nullptr};
const RemovableMess::Rules kRemovableDust{kMop, "Select Mop To Remove Dust!", "Tap To Remove Dust!",
                                          "Pick Mop To Remove Dust!", "Pick Mop to remove Dust",
                                          "Pick Mop to Remove Dust", &SuperStoreManager::OnRemoveStoreDust};
// Null hover texts send OnHoverItems to NameLabel. The three go together: only the first is
// tested, and a null in another would be turned into a string.
const RemovableMess::Rules kHammerTrash{kHammer, nullptr, nullptr, nullptr, kWoodLine, kWoodLine, nullptr};
const RemovableMess::Rules kRemovableWoods{kHammer, nullptr, nullptr, nullptr, kWoodLine, kWoodLine,
                                           &SuperStoreManager::OnRemoveStoreWood};
}  // namespace

// The empty string is static so that the returned reference stays valid after the call.
const std::string& RemovableMess::NameLabel() const {
  static const std::string none;
  return none;
}

void RemovableMess::OnHoverItems() {
  if (!rules_.hoverNoTool) {
    // Boards show their name whatever the hands hold.
    ToolTarget::Hover(NameLabel(), HoverInstructionType::Unknown, true);
  } else {
    // A carried item suppresses both the line and the outline, since this returns before
    // SetOutline.
    if (ToolTarget::HoldsItem()) return;
    if (!ToolTarget::HeldTool())
      ToolTarget::Hover(rules_.hoverNoTool, HoverInstructionType::Tools);
    else if (ToolTarget::Holds(rules_.tool))
      ToolTarget::Hover(rules_.hoverRightTool, HoverInstructionType::General, true);
    else
      ToolTarget::Hover(rules_.hoverOtherTool, HoverInstructionType::Tools);
  }
  ToolTarget::SetOutline(MessObject(), true);
}

// Empty hands and a wrong tool each get their own line and leave the mess in place. The tool test
// must come first, as Holds is also false for empty hands.
void RemovableMess::OnInteract() {
  if (!ToolTarget::HeldTool()) return ToolTarget::Say(rules_.tapNoTool);
  if (!ToolTarget::Holds(rules_.tool)) return ToolTarget::Say(rules_.tapOtherTool);
  engine::GameObject* mess = MessObject();
  // Called before the piece is switched off, so it is handed a mess that is still active.
  if (PlayerInteraction::instance) PlayerInteraction::instance->MoveDustParticle(mess);
  mess->SetActive(false);
  ToolTarget::LightHaptic();
  // Reports only when the kind has a report, this piece belongs to the supermarket and the manager
  // exists. Kinds that keep the default relation answer Room and so never report.
  if (rules_.storeReport && MessRelation() == ObjectRelavance::SuperStore && SuperStoreManager::instance)
    (SuperStoreManager::instance->*rules_.storeReport)();
}

void RemovableMess::TurnOffOutline() { ToolTarget::SetOutline(MessObject(), false); }

// The base keeps a reference to the row, not a copy, so rows must outlive every piece; these are
// namespace constants.
DustBinTrash::DustBinTrash() : MessPiece(kDustBinTrash) {}
void DustBinTrash::ReadFields(engine::FieldReader& f) { f("roomId", roomId); }

RemovableTrash::RemovableTrash() : MessPiece(kRemovableTrash) {}
// relatedTo comes from the data, so the same kind can count for the supermarket in one place and
// not in another.
void RemovableTrash::ReadFields(engine::FieldReader& f) { f("areaId", areaId)("relatedTo", relatedTo); }

MopTrash::MopTrash() : MessPiece(kMopTrash) {}
// The carried-item base reads its own fields first; leaving that call out would drop them.
void MopTrash::ReadFields(engine::FieldReader& f) {
  ItemPickandPlace::ReadFields(f);
  f("roomId", roomId);
}

RemovableDust::RemovableDust() : MessPiece(kRemovableDust) {}
void RemovableDust::ReadFields(engine::FieldReader& f) {
  f("areaId", areaId)("itemName", itemName)("relatedTo", relatedTo);
}

HammerTrash::HammerTrash() : MessPiece(kHammerTrash) {}
void HammerTrash::ReadFields(engine::FieldReader& f) {
  ItemPickandPlace::ReadFields(f);
  f("roomId", roomId);
}

RemovableWoods::RemovableWoods() : MessPiece(kRemovableWoods) {}
void RemovableWoods::ReadFields(engine::FieldReader& f) { f("itemName", itemName)("relatedTo", relatedTo); }

}  // namespace game
