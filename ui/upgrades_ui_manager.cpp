// The upgrades tab: building its two-level menu, opening categories and sub-categories, and the
// rows' locked look.
#include "ui/upgrades_ui_manager.h"

#include "core/sound_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/panel_building.h"

namespace game {

// Builds the upgrades tab from templates as categories holding sub-categories, then switches
// between them. The building routine has to run first, since it fills upgradeCategories and ties
// each button to its index. currentUpgrdCat and currentSubCat say what is open, and the lookups
// for the open panel and grid depend on both. Opening a category closes the previous one, opens
// sub-category 0 and reapplies the rows' look. Parts are found by child position, so the
// templates' layout must match the paths used here.
UpgradesUIManager* UpgradesUIManager::instance = nullptr;
REGISTER_COMPONENT(UpgradesUIManager);

namespace {
// A status is also the index into upgrdBtnImgs and upgrdBtnTxtClrs, so those lists must keep the
// order locked, purchasable, owned.
constexpr int kLocked = 0;
constexpr int kOwned = 2;

engine::GameObject* Build(const engine::TemplateRef& ref, engine::GameObject* parent) {
  engine::GameObject* object = engine::Instantiate(ref.name, parent ? &parent->transform() : nullptr);
  // Set after parenting, so the new object is scaled by its parent alone.
  if (object) object->transform().localScale = {1, 1, 1};
  return object;
}

engine::GameObject* ObjectAt(engine::Transform* t) { return t ? t->gameObject() : nullptr; }

engine::Text* LabelOf(engine::GameObject* button) {
  // The text is expected on the button's first child; without that child the result is null, and
  // callers check for it.
  engine::Transform* t = ChildPath(button, {0});
  return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}
}  // namespace

void UpgradesUIManager::ReadFields(engine::FieldReader& f) {
  f("upgradeCatBtnsCntnr", upgradeCatBtnsCntnr)("upgradePanelCntnr", upgradePanelCntnr);
  f("upgrdCatBtnRef", upgrdCatBtnRef)("upgrdCatPnlRef", upgrdCatPnlRef)("upgrdSubCatBtnRef", upgrdSubCatBtnRef);
  f("upgrdSubCatPnlRef", upgrdSubCatPnlRef)("upgrdBtnRef", upgrdBtnRef);
  f("upgrdCatBtnImgs", upgrdCatBtnImgs)("upgrdCatBtnTxts", upgrdCatBtnTxts);
  f("upgrdSubCatBtnImgs", upgrdSubCatBtnImgs)("upgrdSubCatBtnTxts", upgrdSubCatBtnTxts);
  f("upgrdBtnImgs", upgrdBtnImgs)("upgrdBtnTxtClrs", upgrdBtnTxtClrs);
  // The clip is exchanged by name: the current name goes in, and whatever name comes out is loaded
  // as a clip. An empty name leaves the tab without a button sound.
  std::string sound = uiButtonSound ? uiButtonSound->name : "";
  f("uiButtonSound", sound);
  uiButtonSound = sound.empty() ? nullptr : engine::AudioClip::Load(sound);
}

void UpgradesUIManager::Awake() { instance = this; }
void UpgradesUIManager::OnDestroy() {
  // Clears the pointer only if it still refers to this object, so destroying an earlier instance
  // doesn't drop a later one.
  if (instance == this) instance = nullptr;
}

engine::Routine UpgradesUIManager::InitializeUpgradePanels() {
  // Category numbers come from the list's size, so emptying it makes Motel 0 and Gas Station 1 on
  // each run.
  upgradeCategories.clear();
  co_await BuildCategory("Motel", "Motel_Panel", "Rooms");
  co_await engine::NextFrame{};
  co_await BuildCategory("Gas Station", "GasStation_Panel", "Filling Machines");
  co_await engine::NextFrame{};
}

engine::Routine UpgradesUIManager::BuildCategory(const char* label, const char* panelName, const char* subLabel) {
  co_await engine::NextFrame{};
  // Read after the wait, and no other wait comes before push_back, so the number is the position
  // this category will get.
  const int number = static_cast<int>(upgradeCategories.size());
  CategoryPanel category;
  engine::GameObject* button = Build(upgrdCatBtnRef, upgradeCatBtnsCntnr.get());
  SetChildLabel(button, 0, label);
  // Captures the number, not a reference to the local category, which is moved into the vector
  // below and wouldn't outlive this routine.
  OnClick(button, this, [this, number] { OnUpgradeCatBtnPressed(number); });
  engine::GameObject* panel = Build(upgrdCatPnlRef, upgradePanelCntnr.get());
  if (panel) {
    panel->name = panelName;
    panel->SetActive(false);
  }
  category.panelRefs = {button, panel};

  // The panel's first child takes the sub-category buttons and its second child takes their
  // panels.
  engine::GameObject* subButton = Build(upgrdSubCatBtnRef, ObjectAt(ChildPath(panel, {0})));
  SetChildLabel(subButton, 0, subLabel);
  if (subButton) subButton->name = subLabel;
  // Each category gets a single sub-category, so the button passes 0, the same key it is stored
  // under in subPanelRefs below.
  OnClick(subButton, this, [this] { OnUpgradeSubCatBtnPressed(0); });
  engine::GameObject* subPanel = Build(upgrdSubCatPnlRef, ObjectAt(ChildPath(panel, {1})));
  if (subPanel) {
    subPanel->name = std::string(subLabel) + "_Panel";
    subPanel->SetActive(false);
  }
  // The authored rows' buttons: each answers with its place in the grid.
  if (engine::Transform* grid = ChildPath(subPanel, {0, 0}))
    for (int row = 0; row < grid->childCount(); ++row)
      OnClick(ObjectAt(ChildPath(grid->GetChild(row)->gameObject(), {1, 1})), this, [this, row] { OnUpgradeBtnPressed(row); });
  category.subPanelRefs.emplace(0, StorePanelReference{subButton, subPanel});
  upgradeCategories.push_back(std::move(category));
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
}

void UpgradesUIManager::OnUpgradeCatBtnPressed(int _upgrdIndex) {
  // Pressing the open category again only reapplies the rows' look, with no sound and no
  // switching.
  if (_upgrdIndex == currentUpgrdCat) {
    UpdateLockStatus();
    return;
  }
  // Checked before anything is closed, so a bad index leaves the open category in place.
  if (_upgrdIndex < 0 || _upgrdIndex >= static_cast<int>(upgradeCategories.size())) return;
  PlayButtonSound();
  if (currentUpgrdCat >= 0 && currentUpgrdCat < static_cast<int>(upgradeCategories.size())) {
    CategoryPanel& open = upgradeCategories[static_cast<size_t>(currentUpgrdCat)];
    SetButtonLook(open.panelRefs.storeBtn.get(), upgrdCatBtnImgs, upgrdCatBtnTxts, 0);
    SetShown(open.panelRefs.storePanel.get(), false);
    // The lookup uses currentUpgrdCat and currentSubCat, so the old sub-category must be closed
    // before either changes below.
    if (StorePanelReference* sub = OpenSubCategory()) {
      SetButtonLook(sub->storeBtn.get(), upgrdSubCatBtnImgs, upgrdSubCatBtnTxts, 0);
      SetShown(sub->storePanel.get(), false);
      SetClickable(sub->storeBtn.get(), true);
    }
  }
  currentUpgrdCat = _upgrdIndex;
  CategoryPanel& next = upgradeCategories[static_cast<size_t>(currentUpgrdCat)];
  SetButtonLook(next.panelRefs.storeBtn.get(), upgrdCatBtnImgs, upgrdCatBtnTxts, 1);
  SetShown(next.panelRefs.storePanel.get(), true);
  // Without this reset, going from category 0 to 1 with sub-category 0 open would match the
  // current index in the next call, which would return early and leave the new sub-panel hidden.
  currentSubCat = -1;
  OnUpgradeSubCatBtnPressed(0);
}

void UpgradesUIManager::OnUpgradeSubCatBtnPressed(int _subUpgrdIndex) {
  if (_subUpgrdIndex == currentSubCat) return;
  PlayButtonSound();
  // After a category switch currentSubCat is -1, so nothing is found here; the caller has already
  // closed the old sub-category.
  if (StorePanelReference* open = OpenSubCategory()) {
    SetShown(open->storePanel.get(), false);
    SetButtonLook(open->storeBtn.get(), upgrdSubCatBtnImgs, upgrdSubCatBtnTxts, 0);
    SetClickable(open->storeBtn.get(), true);
  }
  if (currentUpgrdCat < 0 || currentUpgrdCat >= static_cast<int>(upgradeCategories.size())) return;
  auto& subs = upgradeCategories[static_cast<size_t>(currentUpgrdCat)].subPanelRefs;
  auto found = subs.find(_subUpgrdIndex);
  if (found == subs.end()) return;
  StorePanelReference& next = found->second;
  // The open sub-category's button can't be clicked; the code that closes it makes it clickable
  // again.
  SetClickable(next.storeBtn.get(), false);
  SetShown(next.storePanel.get(), true);
  SetButtonLook(next.storeBtn.get(), upgrdSubCatBtnImgs, upgrdSubCatBtnTxts, 1);
  // Must be set before UpdateLockStatus, which finds the grid through this index.
  currentSubCat = _subUpgrdIndex;
  if (engine::Transform* grid = ChildPath(next.storePanel.get(), {0, 0}))
    StartRoutine(UpdateItemsScrollerPanel(grid->gameObject()->GetComponent<engine::GridLayoutGroup>()));
  UpdateLockStatus();
}

StorePanelReference* UpgradesUIManager::OpenSubCategory() {
  if (currentUpgrdCat < 0 || currentUpgrdCat >= static_cast<int>(upgradeCategories.size())) return nullptr;
  auto& subs = upgradeCategories[static_cast<size_t>(currentUpgrdCat)].subPanelRefs;
  // find is used because operator[] would insert an empty entry for -1. The returned pointer
  // refers into the map, so it is good only until the categories are rebuilt.
  auto found = subs.find(currentSubCat);
  return found == subs.end() ? nullptr : &found->second;
}

engine::Transform* UpgradesUIManager::OpenGrid() {
  StorePanelReference* sub = currentUpgrdCat >= 0 && currentSubCat >= 0 ? OpenSubCategory() : nullptr;
  return sub ? ChildPath(sub->storePanel.get(), {0, 0}) : nullptr;
}

void UpgradesUIManager::UpdateLockStatus() {
  engine::Transform* grid = OpenGrid();
  if (!grid) return;
  // The rows' status comes from the super store only for a third category, never built here.
  for (int i = 0; i < grid->childCount(); ++i) SetRowLook(*grid->GetChild(i), kLocked);
}

void UpgradesUIManager::OnUpgradeBtnPressed(int _index) {
  engine::Transform* grid = OpenGrid();
  // The index was fixed when the buttons were built, so it is checked against the rows the open
  // grid has now.
  if (!grid || _index < 0 || _index >= grid->childCount()) return;
  // The locked look blanks the label, so "Purchase" has to be written after this call or it would
  // be lost.
  SetRowLook(*grid->GetChild(_index), kLocked);
  if (engine::Text* label = LabelOf(ObjectAt(ChildPath(grid->GetChild(_index)->gameObject(), {1, 1}))))
    label->text = "Purchase";
}

void UpgradesUIManager::SetRowLook(engine::Transform& row, int status) {
  engine::GameObject* button = ObjectAt(ChildPath(row.gameObject(), {1, 1}));
  const auto look = static_cast<size_t>(status);
  if (auto* image = button ? button->GetComponent<engine::Image>() : nullptr; image && look < upgrdBtnImgs.size())
    image->sprite = upgrdBtnImgs[look];
  if (engine::Text* label = LabelOf(button)) {
    if (look < upgrdBtnTxtClrs.size()) label->color = upgrdBtnTxtClrs[look];
    // Status 1 reads "Purchase", while a locked row has no text and relies on its sprite and
    // colour.
    label->text = status == kOwned ? "Owned" : status == 1 ? "Purchase" : "";
  }
  // The button's sibling at {1, 0} stays visible for locked and purchasable rows; only an owned
  // row hides it.
  SetShown(ObjectAt(ChildPath(row.gameObject(), {1, 0})), status != kOwned);
}

void UpgradesUIManager::SetButtonLook(engine::GameObject* button, const std::vector<engine::Sprite>& sprites,
                                      const std::vector<engine::Color>& colors, size_t look) {
  // Look 0 is for a closed entry and 1 for the open one. Sprite and colour are checked separately,
  // so a missing image or a short list doesn't stop the other from changing.
  if (auto* image = button ? button->GetComponent<engine::Image>() : nullptr; image && look < sprites.size())
    image->sprite = sprites[look];
  if (engine::Text* label = LabelOf(button); label && look < colors.size()) label->color = colors[look];
}

void UpgradesUIManager::PlayButtonSound() { SoundController::Play(uiButtonSound); }

}  // namespace game
