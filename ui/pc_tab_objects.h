// PCTabObjects: one tab of the office computer panel: its label, panel, button and icon looks.
#pragma once
#include <string>
#include <vector>

#include "core/ui_label.h"
#include "engine/core/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace game {

struct PCTabObjects {
  std::string tabName;
  UiPanel tabPanel;
  engine::Ref<engine::Image> tabBtn;
  engine::Ref<engine::Image> tabIconImage;
  UiLabel tabNameText{true};
  std::vector<engine::Sprite> tabIcons;  // 0 normal, 1 selected
  int a = 0;

  void ReadFields(engine::FieldReader& f) {
    f("tabName", tabName)("tabPanel", tabPanel)("tabBtn", tabBtn)("tabIconImage", tabIconImage);
    f("tabNameText", tabNameText)("tabIcons", tabIcons)("a", a);
  }
};

}  // namespace game
