// UIController: the game scene's HUD hub. It owns the HUD's parts (messages, counters, vehicles,
// tools, shop and cart, office computer, manager room, motel, till, ATM refill), each behind its
// own header and reachable through its own instance, and keeps the remaining panels: pause,
// settings and home, the bank toggle, name and fee, the refund panel, the quest card and the
// no-internet panel. Its named operations forward to the parts.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/item_data.h"
#include "core/ui_label.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/graphics/material.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "staff/employee_type.h"
#include "ui/category_panel.h"
#include "ui/hud_atm_refill.h"
#include "ui/hud_counters.h"
#include "ui/hud_manager_room.h"
#include "ui/hud_messages.h"
#include "ui/hud_motel.h"
#include "ui/hud_office_computer.h"
#include "ui/hud_shop.h"
#include "ui/hud_till.h"
#include "ui/hud_tools.h"
#include "ui/hud_vehicles.h"
#include "ui/pc_tab_objects.h"

namespace game {

class BoxManager;
class StoreItemsValuse;

class UIController : public engine::Behaviour {
 public:
  static UIController* instance;

  // The HUD's parts; the game reaches each through its own `instance`.
  HudMessages messages{*this};
  HudCounters counters{*this};
  HudVehicles vehicles{*this};
  HudTools tools{*this};
  HudShop shop{*this};
  HudOfficeComputer officeComputer{*this};
  HudManagerRoom managerRoom{*this};
  HudMotel motel{*this};
  HudTill till{*this};
  HudAtmRefill atmRefill{*this};

  // First-person controls and counter view.
  engine::Ref<engine::Button> homeButton;
  // The pause panel.
  UiPanel pausePanel;
  // The bank open toggle: sprite 0 closed, 1 open.
  engine::Ref<engine::Image> bankToggleImage;
  std::vector<engine::Sprite> toggleSprite;
  // The office computer's bank name field and the first-naming panel's field.
  UiField bankNameField;
  UiField initialBankRenameField;
  // The account-opening fee field and its panel.
  UiField accountOpening;
  UiPanel openingFeeBankPanel;
  // The refund panel of a converted old save.
  UiPanel existingUserUpdateRewardPanel;
  UiLabel existinUserUpdateRewardText{true};
  int updatePrice = 0;
  // The tutorial's quest card.
  UiPanel questInstructionCntnr;
  engine::Ref<engine::Animator> questAnimator;
  UiLabel questHeadingTxt{true};
  UiLabel questInstructionTxt{true};
  std::string questAnimation;
  bool isQuestRoutineCalled = false;
  // The no-internet panel.
  UiPanel turnInternetOnPanel;

  // The look of a world sign's button and text: something that can be bought now, or still locked.
  engine::Material unPurchase3dBtnImg = SignLook({0.2f, 0.6f, 0.3f, 1});
  engine::Material lock3dBtnImg = SignLook({0.35f, 0.35f, 0.38f, 1});
  engine::Color unPurchasedBtnTxtClr{1, 1, 1, 1};
  engine::Color lock3dBtnTxtClr{0.85f, 0.85f, 0.85f, 1};

  std::shared_ptr<engine::AudioClip> uiButtonSound;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The HUD's set-up, run by the game start-up.
  engine::Routine InitializeUIController();

  // Messages: each call hides its own line 3 s later; no call cancels an earlier one.
  void DisplayInstructions(const std::string& _instruction) { messages.DisplayInstructions(_instruction); }
  void DisplayHoverObjectName(const std::string& _name, bool _enableParent, HoverInstructionType _type) {
    messages.DisplayHoverObjectName(_name, _enableParent, _type);
  }
  void OnChangeInteraction(int _index, bool _enable) { messages.OnChangeInteraction(_index, _enable); }
  void SetPickBtnColor(engine::Color _color) { messages.SetPickBtnColor(_color); }
  void EnablePopupNotification(const std::string& _msg, float _waitTime) {
    messages.EnablePopupNotification(_msg, _waitTime);
  }
  void EnableNoCashPanel() { messages.EnableNoCashPanel(); }

  // Counters, clock, countdown, badge and strips.
  void UpdateCurrency(int _amount) { counters.UpdateCurrency(_amount); }
  void UpdateXP(int _amount) { counters.UpdateXP(_amount); }
  void MinusUpdateXP(int _amount) { counters.MinusUpdateXP(_amount); }
  void UpdateBlitz(int _amount) { counters.UpdateBlitz(_amount); }
  void SetPlayerCurrency() { counters.SetPlayerCurrency(); }
  void UpdateMotelLevelAndXPBar() { counters.UpdateMotelLevelAndXPBar(); }
  // The open office computer tab refreshes for the new level.
  void OnUpdateLevel() { officeComputer.OnUpdateLevel(); }
  void UpdateGameTime(float _time, int _day) { counters.UpdateGameTime(_time, _day); }
  void UpdateAdsTimer(int _time) { counters.UpdateAdsTimer(_time); }
  void EnableSavingProgressNotification(bool _enable) { counters.EnableSavingProgressNotification(_enable); }
  void UpdateSavingProgressText(const std::string& _msg, int _typeIndex) {
    counters.UpdateSavingProgressText(_msg, _typeIndex);
  }
  void UpdateGameProgressText(bool _enable, const std::string& _progressText) {
    counters.UpdateGameProgressText(_enable, _progressText);
  }
  void SetBankProgress(bool _enable, int _trashCount, int _totalTrash) {
    counters.SetBankProgress(_enable, _trashCount, _totalTrash);
  }
  void DisableProgressBar() { counters.DisableProgressBar(); }
  void UpdateBankWaitingCustomerText(int _val) { counters.UpdateBankWaitingCustomerText(_val); }
  void EnableFPSPanel(bool _enable) { counters.EnableFPSPanel(_enable); }
  void EnableCashContainers(bool _enable) { counters.EnableCashContainers(_enable); }
  void EnableCounterPanel(bool _enable) { counters.EnableCounterPanel(_enable); }
  void UpdateTutorialPanel(const std::string& _text) { counters.UpdateTutorialPanel(_text); }
  bool IsAdsTimerShown() const { return counters.IsAdsTimerShown(); }
  bool IsSavingNotificationDisplayed() const { return counters.IsSavingNotificationDisplayed(); }

  // The hire placeholder's offer: who, for how many game days and videos; hidden again on leaving it.
  void EnableHiringPanel(EmployeeType _type, const std::string& _name, float _dutyTime, int _requiredRV,
                         std::function<void(const std::string&)> _success, std::function<void(const std::string&)> _failure);
  void OnCloseHiringRV();

  // Pause, settings, home.
  void OnPressPause();
  // The desktop's Escape: pauses, or resumes when paused; does nothing while a window the pause
  // panel would sit behind is open (the office or manager computer, the tutorial's dimming), since
  // the game would stand still with no visible way back.
  void OnPressPauseKey();
  void OnPressResume();
  void OnPressSetting();
  // Saves, waits until saving has finished, then returns to the menu.
  void OnPressHome();
  void SaveGameData();
  void OnPressTutorialPanelBtn(int index);
  void OnPressIssueBankBtn() {}
  void OnClickCollectTrashButton() {}

  // The bank: open toggle, name and account-opening fee.
  void OnPressOpenBank();
  void OnUpdateBankName();
  void OnSetInitialName();
  void OnInputChanged(const std::string& value);
  void OnSaveAccountOpenFee();
  void ShowAccountOpeningPanel() { openingFeeBankPanel.SetShown(true); }

  // ATM refill panel.
  void OnHoverAtmBtn() { atmRefill.OnHoverAtmBtn(); }
  void OffAtmBtn() { atmRefill.OffAtmBtn(); }
  void OnInteractAtmBtnPressed() { atmRefill.OnInteractAtmBtnPressed(); }
  void OnPlusAtm() { atmRefill.OnPlusAtm(); }
  void OnMinusAtm() { atmRefill.OnMinusAtm(); }
  void OnPressAtmOk() { atmRefill.OnPressAtmOk(); }

  // Interact, placement and tool buttons.
  void OnInteractBtnPressed() { tools.OnInteractBtnPressed(); }
  void EnableDynamicPlacingBtns(bool _enable) { tools.EnableDynamicPlacingBtns(_enable); }
  void RotatePlacingItem(float _val) { tools.RotatePlacingItem(_val); }
  void PlaceDynamicItem() { tools.PlaceDynamicItem(); }
  void OnPressToolButton() { tools.OnPressToolButton(); }
  void OnPressToolButtonTutorial() { tools.OnPressToolButtonTutorial(); }
  void OnDisableToolPanel() { tools.OnDisableToolPanel(); }
  void OnClickToolsButton(const std::string& toolName) { tools.OnClickToolsButton(toolName); }
  void OnPressDeactivateAllToolsButton() { tools.OnPressDeactivateAllToolsButton(); }
  void SetPaintCountContainer(int _countOfPaint) { tools.SetPaintCountContainer(_countOfPaint); }
  void OnPressResetPaint() { tools.OnPressResetPaint(); }

  // Refund panel, quest card, no-internet panel.
  void EnableExistingUserUpdatePanel(int _reward);
  void CloseExistingUpdatePanel();
  void DisplayQuestInstruction(const std::string& _instruction, const std::string& _heading, bool _playAnim,
                               bool _displayOnTop);
  void RemoveQuestInstruction();
  void OpenNoNetPanel() { turnInternetOnPanel.SetShown(true); }
  void CloseNoNetPanel() { turnInternetOnPanel.SetShown(false); }
  void OpenOSInternetSettings();

  // The vehicles: the offer of a locked one, its panel, and the controls while riding.
                                 void EnableMonetizationRVPanel(const std::string& _vehicleName, const std::string& icon, int vechicleType, float _time,
                                 int _rvCount, std::function<void()> _successAction, std::function<void()> _failure,
                                 int required) {
                                   vehicles.EnableMonetizationRVPanel(_vehicleName, icon, vechicleType, _time, _rvCount, std::move(_successAction), std::move(_failure), required);
                                 }
  void ShowHoverbaordRVPanel(bool _status) { vehicles.ShowHoverbaordRVPanel(_status); }
  void EnableVehicleControllerPanel(bool _state) { vehicles.EnableVehicleControllerPanel(_state); }
  void OnPressExitVehicle() { vehicles.OnPressExitVehicle(); }
  void OnPressWatchVehicleVideo() { vehicles.OnPressWatchVehicleVideo(); }

  // The motel's room-request panel and the supermarket till's buttons.
  void EnableCustomerServingPanel(std::function<void()> _assignAction, std::function<void()> _declineAction) {
    motel.EnableCustomerServingPanel(std::move(_assignAction), std::move(_declineAction));
  }
  void DisableCustomerServingPanel() { motel.DisableCustomerServingPanel(); }
  void OnHoldCustomer() { motel.OnHoldCustomer(); }
  void OnAssignRoomToCustomer() { motel.OnAssignRoomToCustomer(); }
  void OnDeclineRoomToCustomer() { motel.OnDeclineRoomToCustomer(); }
  void OnCardBtnPressed(const std::string& _val) { till.OnCardBtnPressed(_val); }
  void OnExchangeCurrencyPressed(int _index) { till.OnExchangeCurrencyPressed(_index); }
  void OnResetExchangeCurrency() { till.OnResetExchangeCurrency(); }
  void OnUndoExchangeCash() { till.OnUndoExchangeCash(); }
  void OnConfirmCash() { till.OnConfirmCash(); }
  void EnableCashExchangePanel(bool _enable) { till.EnableCashExchangePanel(_enable); }
  void EnableCardPanel(bool _enable) { till.EnableCardPanel(_enable); }
  void ResetCounterPanel() { till.ResetCounterPanel(); }
  void UpdateCardEnteredText(const std::string& _text) { till.UpdateCardEnteredText(_text); }
  void AnimateCentsContainer() { till.AnimateCentsContainer(); }
  void AnimateCardDecimal() { till.AnimateCardDecimal(); }
  // The screen rectangle of a till payment button; false outside the list.
  bool GetCashBtnByIndex(int _index, engine::Rect& rect) const { return till.GetCashBtnByIndex(_index, rect); }

  // The office computer panel.
  void OnPressPC() { officeComputer.OnPressPC(); }
  void OnPressPcTutorial() { officeComputer.OnPressPcTutorial(); }
  void OnPressCashContainer() { officeComputer.OnPressCashContainer(); }
  void OnCloseNoCashPanel() { officeComputer.OnCloseNoCashPanel(); }
  void OpenGameStorePanel(int _tabPressed, int _mainCat, int _subCatId) {
    officeComputer.OpenGameStorePanel(_tabPressed, _mainCat, _subCatId);
  }
  void OnClosePCPanel() { officeComputer.OnClosePCPanel(); }
  void OnPcTabPressed(int _tabId) { officeComputer.OnPcTabPressed(_tabId); }
  // The manager room computer.
  void EnableManagerComuterPanel(bool state) { managerRoom.EnableManagerComuterPanel(state); }
  void OnSelcetOptionFromManagerComputer(int _option) { managerRoom.OnSelcetOptionFromManagerComputer(_option); }
  void OnBackPressManagerRoomFeatures() { managerRoom.OnBackPressManagerRoomFeatures(); }
  void OnNextRecordAccounts() { managerRoom.OnNextRecordAccounts(); }
  void OnPreviousRecordAccounts() { managerRoom.OnPreviousRecordAccounts(); }
  void OnNextRecordLoanAccounts() { managerRoom.OnNextRecordLoanAccounts(); }
  void OnPreviousRecordLoanAccounts() { managerRoom.OnPreviousRecordLoanAccounts(); }

  // The shop.
  engine::Routine SetGameStorePanel() { return shop.SetGameStorePanel(); }
  void StoreCategorySelected(CategoryName category) { shop.StoreCategorySelected(category); }
  void StoreSubCategorySelected(int subCatId) { shop.StoreSubCategorySelected(subCatId); }
  engine::Routine UpdateItemsScrollerPanel(engine::Ref<engine::GridLayoutGroup> grid) {
    return shop.UpdateItemsScrollerPanel(grid);
  }
  void UpdateStoreCartPanelVisibility() { shop.UpdateStoreCartPanelVisibility(); }
  void AdjustParentHeight(int rows) { shop.AdjustParentHeight(rows); }
  void OnPressRemoveAllItems() { shop.OnPressRemoveAllItems(); }
  void OnPressBuyItems() { shop.OnPressBuyItems(); }
  void OnPurchaseItem(const ItemData& item) { shop.OnPurchaseItem(item); }
  engine::GameObject* FetchStoreDynamicBtns(const std::vector<std::string>& ids) {
    return shop.FetchStoreDynamicBtns(ids);
  }
  // Adds units x price to the cart total; false (nothing added) when the total would pass the
  // largest cash amount.
  bool AddToCartTotal(int price, int units) { return shop.AddToCartTotal(price, units); }
  void RemoveFromCartTotal(int price, int units) { shop.RemoveFromCartTotal(price, units); }
  void ShowCartTotal() { shop.ShowCartTotal(); }
  // The cards of the shown sub-category.
  std::vector<StoreItemsValuse*> ShownCards() const { return shop.ShownCards(); }

  // Puts a catalog paint into the paint brush, which comes into the hand; false when there is none.
  bool LoadPaintIntoBrush(const ItemData& item) { return shop.LoadPaintIntoBrush(item); }

 private:
  static engine::Material SignLook(engine::Color color) {
    engine::Material m;
    m.color = color;
    m.unlit = true;
    return m;
  }
  engine::Routine ReturnHomeAfterSaving();
  engine::Routine PlayQuestAnimation();
  void RequestQuestAnimation(std::string state);
  void SetHudElementsAtStart();
};

}  // namespace game
