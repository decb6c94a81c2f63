// UpgradesUIManager: the office computer's upgrades tab: categories (Motel, Gas Station), each
// with its sub-categories and their grids of upgrade rows, built from templates at HUD set-up.
// Nothing can be bought here yet, so every row keeps the locked look.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/template_ref.h"
#include "engine/ui/sprite.h"
#include "ui/category_panel.h"

namespace engine {
class AudioClip;
}

namespace game {

class UpgradesUIManager : public engine::Behaviour {
 public:
  static UpgradesUIManager* instance;

  engine::Ref<engine::GameObject> upgradeCatBtnsCntnr;
  engine::Ref<engine::GameObject> upgradePanelCntnr;
  engine::TemplateRef upgrdCatBtnRef;
  engine::TemplateRef upgrdCatPnlRef;
  engine::TemplateRef upgrdSubCatBtnRef;
  engine::TemplateRef upgrdSubCatPnlRef;
  engine::TemplateRef upgrdBtnRef;
  // Looks: 0 normal, 1 selected; rows by status: 0 locked, 1 buyable, 2 owned.
  std::vector<engine::Sprite> upgrdCatBtnImgs;
  std::vector<engine::Color> upgrdCatBtnTxts;
  std::vector<engine::Sprite> upgrdSubCatBtnImgs;
  std::vector<engine::Color> upgrdSubCatBtnTxts;
  std::vector<engine::Sprite> upgrdBtnImgs;
  std::vector<engine::Color> upgrdBtnTxtClrs;
  std::shared_ptr<engine::AudioClip> uiButtonSound;
  std::vector<CategoryPanel> upgradeCategories;
  int currentUpgrdCat = -1;
  int currentSubCat = -1;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;

  engine::Routine InitializeUpgradePanels();
  void OnUpgradeCatBtnPressed(int _upgrdIndex);
  void OnUpgradeSubCatBtnPressed(int _subUpgrdIndex);
  void UpdateLockStatus();
  void OnUpgradeBtnPressed(int _index);

 private:
  engine::Routine BuildCategory(const char* label, const char* panelName, const char* subLabel);
  StorePanelReference* OpenSubCategory();
  // The open sub-category's rows, after the guard on what is open; nullptr when it fails.
  engine::Transform* OpenGrid();
  void SetRowLook(engine::Transform& row, int status);
  void SetButtonLook(engine::GameObject* button, const std::vector<engine::Sprite>& sprites,
                     const std::vector<engine::Color>& colors, size_t look);
  void PlayButtonSound();
};

}  // namespace game
