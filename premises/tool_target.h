// ToolTarget: what the things the hand tools act on (trash, stains, tiles) ask of the hands and
// tell the HUD.
#pragma once
#include <string>

#include "core/hover_instruction_type.h"
#include "engine/core/game_object.h"

namespace game {

class ToolTarget {
 public:
  // The held tool (none when the hands hold no tool).
  static engine::GameObject* HeldTool();
  static bool HoldsItem();
  static bool Holds(const char* toolName);
  static void SetOutline(engine::GameObject* object, bool on);
  static void Hover(const std::string& text, HoverInstructionType type, bool interactButton = false);
  static void Say(const std::string& message);
  static void LightHaptic();
  // A tutorial step of `area`, or of the area on display when `area` is null.
  static void CompleteSubTask(const std::string& task, const std::string& subTask, const std::string* area);
  // Whether the tutorial still asks for `task` of `area`.
  static bool TaskOpen(const std::string& area, const std::string& task);
  // A tutorial step of `area`, reported only while it is still open.
  static void CompleteSubTaskOnce(const std::string& area, const std::string& task, const std::string& subTask);
};

}  // namespace game
