// UIController: the game scene's HUD hub: the message line, hover label, interact button, popup,
// counters with their animations, level bar, clock, countdown, saving badge and view switches; the
// game panels and buttons; the office computer panel and its shop.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/item_data.h"
#include "engine/animation/animator.h"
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
#include "ui/hud_counters.h"
#include "ui/hud_messages.h"
#include "ui/pc_tab_objects.h"
#include "ui/ui_label.h"

namespace game {

class BoxManager;
class StoreItemsValuse;

class UIController : public engine::Behaviour {
 public:
  static UIController* instance;

  // The HUD's parts; the game reaches each through its own `instance`.
  HudMessages messages{*this};
  HudCounters counters{*this};

  // First-person controls and counter view.
  engine::Ref<engine::Button> homeButton;
  // Pause, tools, placement buttons and the paint counter (its count text as the label).
  UiPanel pausePanel;
  UiPanel toolOpenPanel;
  UiPanel dynamicPlaceBtnsContainer;
  UiLabel paintCountContainer;
  // The bank open toggle: sprite 0 closed, 1 open.
  engine::Ref<engine::Image> bankToggleImage;
  std::vector<engine::Sprite> toggleSprite;
  // The office computer's bank name field and the first-naming panel's field.
  UiField bankNameField;
  UiField initialBankRenameField;
  // The account-opening fee field and its panel.
  UiField accountOpening;
  UiPanel openingFeeBankPanel;
  // The ATM refill button, panel and amount.
  UiPanel AtmBtn;
  UiPanel AtmPanel;
  UiLabel RefillText;
  int AtmAmountRefill = 0;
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
  // The no-internet panel, the motel's room-request panel and the supermarket till's panel.
  UiPanel turnInternetOnPanel;
  UiPanel customerRequestPanel;
  std::function<void()> customerAssignmentAction;
  std::function<void()> customerDeclineAction;
  UiPanel counterCheckOutContainer;
  std::vector<engine::Ref<engine::RectTransform>> cashPaymentBtns;
  std::vector<engine::Ref<engine::RectTransform>> cardPaymentBtns;
  bool isCentAnimating = false;
  bool isCardDecimalAnimating = false;
  // Panels other parts show and hide here.
  UiPanel boxClickPanel;
  UiPanel hiringPanel;
  UiPanel HoverBoardRVPanel;
  // The vehicle controls shown while the player rides: the exit button.
  UiPanel vehicleControllerPanel;
  // The hovered locked vehicle's offer: its line and what a watched or failed video does.
  UiLabel vehicleOfferText;
  std::function<void()> vehicleOfferSuccess;
  std::function<void()> vehicleOfferFailure;

  // The office computer panel and its tabs.
  UiPanel pcClickPanel;
  std::vector<PCTabObjects> pcTabs;
  std::vector<engine::Sprite> tabBtnsSprites;
  std::vector<engine::Color> tabTextColors;
  UiPanel MnagerComputerPanel;
  std::vector<UiPanel> managerpanels;
  int _lastSelectedOption = -1;

  // The shop.
  engine::Ref<engine::RectTransform> storeCatBtnsContent;
  engine::TemplateRef storeCatBtnPrefab;
  engine::TemplateRef storeSubCatsPrefab;
  engine::Ref<engine::RectTransform> storeSubCatsParent;
  UiPanel storeCartPanel;
  engine::TemplateRef storeSubCatBtnPrefab;
  engine::TemplateRef storeSubCatScrollPrefab;
  engine::TemplateRef storeItemPrefab;
  engine::Ref<engine::VerticalLayoutGroup> parentItemUnitPriceBar;
  engine::TemplateRef itemPriceUnitBar;
  UiLabel totalBillPriceText{true};
  engine::Ref<BoxManager> boxmanager;
  std::map<CategoryName, CategoryPanel> categoryPanels;
  CategoryName currentCategory = CategoryName::Bank;
  int currentSubCatId = -1;
  // The cart's total: the sum of price x units over its rows.
  int totalBill = 0;
  bool isStoreBuilt = false;

  // The look of a world sign's button and text: something that can be bought now, or still locked.
  engine::Material unPurchase3dBtnImg = SignLook({0.2f, 0.6f, 0.3f, 1});
  engine::Material lock3dBtnImg = SignLook({0.35f, 0.35f, 0.38f, 1});
  engine::Color unPurchasedBtnTxtClr{1, 1, 1, 1};
  engine::Color lock3dBtnTxtClr{0.85f, 0.85f, 0.85f, 1};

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
  void OnUpdateLevel();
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
  void OnHoverAtmBtn() { AtmBtn.SetShown(true); }
  void OffAtmBtn();
  void OnInteractAtmBtnPressed();
  void OnPlusAtm();
  void OnMinusAtm();
  void OnPressAtmOk();

  // Interact, placement and tool buttons.
  void OnInteractBtnPressed();
  void EnableDynamicPlacingBtns(bool _enable) { dynamicPlaceBtnsContainer.SetShown(_enable); }
  void RotatePlacingItem(float _val);
  void PlaceDynamicItem();
  void OnPressToolButton();
  void OnPressToolButtonTutorial();
  void OnDisableToolPanel();
  void OnClickToolsButton(const std::string& toolName);
  void OnPressDeactivateAllToolsButton();
  void SetPaintCountContainer(int _countOfPaint);
  void OnPressResetPaint();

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
                                 int required);
  void ShowHoverbaordRVPanel(bool _status) { HoverBoardRVPanel.SetShown(_status); }
  void EnableVehicleControllerPanel(bool _state) { vehicleControllerPanel.SetShown(_state); }
  void OnPressExitVehicle();
  void OnPressWatchVehicleVideo();

  // The motel's room-request panel and the supermarket till's buttons.
  void EnableCustomerServingPanel(std::function<void()> _assignAction, std::function<void()> _declineAction);
  void DisableCustomerServingPanel() { customerRequestPanel.SetShown(false); }
  void OnHoldCustomer() { customerRequestPanel.SetShown(false); }
  void OnAssignRoomToCustomer();
  void OnDeclineRoomToCustomer();
  void OnCardBtnPressed(const std::string& _val);
  void OnExchangeCurrencyPressed(int _index);
  void OnResetExchangeCurrency();
  void OnUndoExchangeCash();
  void OnConfirmCash();
  void EnableCashExchangePanel(bool) {}
  void EnableCardPanel(bool) {}
  void ResetCounterPanel() {}
  void UpdateCardEnteredText(const std::string&) {}
  void AnimateCentsContainer();
  void AnimateCardDecimal();
  // The screen rectangle of a till payment button; false outside the list.
  bool GetCashBtnByIndex(int _index, engine::Rect& rect) const;

  // The office computer panel.
  void OnPressPC();
  void OnPressPcTutorial();
  void OnPressCashContainer();
  void OnCloseNoCashPanel();
  void OpenGameStorePanel(int _tabPressed, int _mainCat, int _subCatId);
  void OnClosePCPanel();
  void OnPcTabPressed(int _tabId);
  // The manager room computer.
  void EnableManagerComuterPanel(bool state) { MnagerComputerPanel.SetShown(state); }
  void OnSelcetOptionFromManagerComputer(int _option);
  void OnBackPressManagerRoomFeatures();
  void OnNextRecordAccounts();
  void OnPreviousRecordAccounts();
  void OnNextRecordLoanAccounts();
  void OnPreviousRecordLoanAccounts();

  // The shop.
  engine::Routine SetGameStorePanel();
  void StoreCategorySelected(CategoryName category);
  void StoreSubCategorySelected(int subCatId);
  engine::Routine UpdateItemsScrollerPanel(engine::Ref<engine::GridLayoutGroup> grid);
  void UpdateStoreCartPanelVisibility();
  void AdjustParentHeight(int rows);
  void OnPressRemoveAllItems();
  void OnPressBuyItems();
  void OnPurchaseItem(const ItemData& item);
  engine::GameObject* FetchStoreDynamicBtns(const std::vector<std::string>& ids);
  // Adds units x price to the cart total; false (nothing added) when the total would pass the
  // largest cash amount.
  bool AddToCartTotal(int price, int units);
  void RemoveFromCartTotal(int price, int units);
  void ShowCartTotal();
  // The cards of the shown sub-category.
  std::vector<StoreItemsValuse*> ShownCards() const;

  // Puts a catalog paint into the paint brush, which comes into the hand; false when there is none.
  bool LoadPaintIntoBrush(const ItemData& item);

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
  void RefreshStoreSubCategoryLocks();
  // The shown category's sub-category locks and the shown sub-category's cards, for the level now.
  void RefreshShownStore();
  void SetTabLook(PCTabObjects& tab, bool selected);
  void RequestInterstitial();
  // Whether an item bought into the hand has a template to build it from (logged when not).
  static bool CanBuildBoughtItem(const ItemData& item);
  // False when nothing could be built, so nothing is paid.
  bool SpawnBoughtItem(const ItemData& item);
  CategoryPanel* CurrentCategoryPanel();
  StorePanelReference* SubPanelRef(CategoryName category, int subCatId);
  void SetHudElementsAtStart();
};

}  // namespace game
