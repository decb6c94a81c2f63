// IAPUiManager: the office computer's offers tab: one button per catalogue offer in the sub-panel
// of its category, and the loading, failure and success panels of a purchase.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "core/ui_label.h"

namespace game {

// Declares the component that binds a purchase screen's widgets and receives the outcome of a
// purchase. ReadFields fills the public fields from authored data, and the two nested records read
// their own members the same way. A success arrives with its product, a failure with a message
// alone. InAppProduct is only declared here because this header uses it by reference.
struct InAppProduct;

class IAPUiManager : public engine::Behaviour {
 public:
  static IAPUiManager* instance;
  static constexpr float kFailurePanelSeconds = 2;

  struct IAPSubPanelBtnDisplay {
    engine::Sprite btnImg;
    engine::Color textColor{1, 1, 1, 1};
    // The quoted names are the keys looked up in the authored data, so renaming one here also
    // means renaming it there.
    void ReadFields(engine::FieldReader& f) { f("btnImg", btnImg)("textColor", textColor); }
  };
  struct IAPSubPanels {
    engine::Ref<engine::Image> subPanelBtn;
    engine::Ref<engine::Text> subPanelBtnTxt;
    UiPanel subPanel;
    engine::Ref<engine::GameObject> iapProductContainer;
    void ReadFields(engine::FieldReader& f) {
      f("subPanelBtn", subPanelBtn)("subPanelBtnTxt", subPanelBtnTxt)("subPanel", subPanel);
      f("iapProductContainer", iapProductContainer);
    }
  };

  UiPanel loadingPanel;
  UiPanel failureResponsePanel;
  UiPanel successResponsePanel;
  engine::Ref<engine::Image> successResponseImage;
  UiLabel successResponseText;
  UiLabel failureResponseText;
  engine::Ref<engine::GameObject> successCloseBtn;
  std::shared_ptr<engine::AudioClip> btnSound;
  std::vector<IAPSubPanelBtnDisplay> btnDisplays;  // 0 normal, 1 selected
  std::vector<IAPSubPanels> iapSubPanels;          // by category
  // The starting value -1 lies outside iapSubPanels, so no category is current at first; test for
  // it before using this as an index.
  int currentSubPanelId = -1;
  bool isFailurePanelDisplayed = false;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InitializeIAPPanel();
  void CreateIAPItems();
  void OnSubPanelBtnPressed(int id);
  void OnWatchAdsBttonClick(int index);
  void OnSuccessPurchase(const InAppProduct& product);
  void OnFailPurchase(const std::string& msg);
  void EnableSuccessResponsePanel(const std::string& msg, const engine::Sprite& icon);
  void CloseSuccessResponsePanel();
  // Hides the loading panel alone; the failure and success panels keep their state.
  void HideLoadingPnael() { loadingPanel.SetShown(false); }
  void PlayBtnSound();

 private:
  void SetSubPanelLook(size_t id, bool selected);
  engine::Routine HideFailurePanelLater();
  bool built_ = false;
};

}  // namespace game
