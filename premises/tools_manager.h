// ToolsManager: takes one hand tool (a child of the game's tool holder) in hand, puts tools away,
// sets the extra reach of the held tool and forwards the interact button to it.
#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

namespace game {

class ToolsManager : public engine::Behaviour {
 public:
  struct ToolsInteractionDistance {
    std::string toolName;
    float distanceVal = 0;
    void ReadFields(engine::FieldReader& f) { f("toolName", toolName)("distanceVal", distanceVal); }
  };
  static constexpr const char* kToolTag = "Tool";
  static constexpr const char* kPaintBrush = "Paint Brush";

  static ToolsManager* instance;

  std::vector<ToolsInteractionDistance> toolsDistance;
  bool isAutoUse = false;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;

  void SelectTool(engine::GameObject* tool);
  void DeactivateAllTools();
  void OnPressActionButton();
  void OnAutoActionPressed();
  // Paint auto-use; only the held paint brush can switch it.
  void SetAutoUseButton(bool on);
  bool IsPaintBrushActive() const;

 private:
  static void SetToolDistance(float distance);
};

}  // namespace game
