// DeptTabUI: what the hiring and staff tabs share: department buttons beside department panels,
// one shown at a time, built from templates.
#pragma once
#include <fmt/format.h>

#include <vector>

#include "core/game_events.h"
#include "core/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template_ref.h"
#include "engine/ui/sprite.h"
#include "ui/dept_tab_widgets.h"
#include "ui/management_tab_ui.h"

namespace game {

// A department's button, its panel and its role.
struct DeptReferencesBase {
  engine::Ref<engine::GameObject> deptBtn;
  engine::Ref<engine::GameObject> deptContainerPanel;
  EmployeeType deptType = EmployeeType::ServiceOfficer;
};

template <class Refs>
class DeptTabUI : public ManagementTabUI {
 public:
  engine::Ref<engine::GameObject> deptBtnsContainer;
  engine::Ref<engine::GameObject> deptPanelsContainer;
  engine::TemplateRef deptBtnRef;
  engine::TemplateRef deptEmpBtnContainerRef;
  engine::TemplateRef empBtnRef;
  std::vector<engine::Color> deptBtnTextColors;  // 0 normal, 1 selected
  std::vector<engine::Sprite> deptBtnsSprites;   // 0 normal, 1 selected
  engine::Ref<engine::AudioSource> btnSound;
  std::vector<Refs> deptRefs;
  int curDeptId = -1;

  // The department button: its sound, the department shown, and the event.
  void OnSelectDept(int _index) {
    PlayButtonSound();
    this->OnSelectBtn(_index);
    LogEvent(fmt::format("MngmtTab_{}", _index));
  }

 protected:
  void ReadDeptTabFields(engine::FieldReader& f) {
    f("deptBtnsContainer", deptBtnsContainer)("deptPanelsContainer", deptPanelsContainer)("deptBtnRef", deptBtnRef);
    f("deptEmpBtnContainerRef", deptEmpBtnContainerRef)("empBtnRef", empBtnRef)("deptBtnTextColors", deptBtnTextColors);
    f("deptBtnsSprites", deptBtnsSprites)("btnSound", btnSound);
  }
  // The management panel may come to life after the start-up step that sets its tabs up; a tab
  // then builds itself the first time it is used. True when it was built before.
  bool EnsureBuilt() {
    if (built_) return true;
    this->InitializeTab();
    return false;
  }
  bool built_ = false;
  void PlayButtonSound() {
    if (btnSound) btnSound->Play();
  }
  bool ValidDept(int index) const { return index >= 0 && index < static_cast<int>(deptRefs.size()); }
  // Hides the shown department and shows `index` with the selected look; false when out of range.
  bool ShowDept(int index) {
    if (!ValidDept(index)) return false;
    if (ValidDept(curDeptId)) {
      Refs& shown = deptRefs[static_cast<size_t>(curDeptId)];
      if (shown.deptContainerPanel) shown.deptContainerPanel->SetActive(false);
      SetDeptButtonLook(shown.deptBtn, deptBtnsSprites, deptBtnTextColors, 0);
    }
    curDeptId = index;
    Refs& next = deptRefs[static_cast<size_t>(index)];
    if (next.deptContainerPanel) next.deptContainerPanel->SetActive(true);
    SetDeptButtonLook(next.deptBtn, deptBtnsSprites, deptBtnTextColors, 1);
    return true;
  }
  // Department `k`'s button (pressing it selects the department) and its hidden panel.
  Refs MakeDept(size_t k, const std::string& prefix, const std::string& name, EmployeeType type) {
    Refs ref;
    ref.deptType = type;
    const int index = static_cast<int>(k);
    ref.deptBtn = MakeDeptButton(deptBtnRef, deptBtnsContainer.get(), prefix + "Dept_" + std::to_string(k), name, this,
                                 [this, index] { OnSelectDept(index); });
    SetDeptButtonLook(ref.deptBtn, deptBtnsSprites, deptBtnTextColors, 0);
    ref.deptContainerPanel = MakeDeptPanel(deptEmpBtnContainerRef, deptPanelsContainer.get(), prefix + "DeptPanel_" + std::to_string(k));
    return ref;
  }
};

}  // namespace game
