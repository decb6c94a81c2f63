// MoneyBoxRVPanel: the HUD's offer of a dropped cash box: a stash of cash for a number of videos.
// The box hands over what to do when a video pays or fails; the panel asks for the video.
#pragma once
#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "ui/ui_label.h"

namespace engine {
class GameObject;
}

namespace game {

class MoneyBoxRVPanel : public engine::Behaviour {
 public:
  using Response = std::function<void(const std::string&)>;
  static MoneyBoxRVPanel* instance;

  UiPanel moneyBoxPanel;
  UiLabel MoneyBoxRewardNameText;
  UiLabel totalRVNeededTextMoneyBox;
  UiLabel MoneyBoxQuantityText;
  engine::Ref<engine::GameObject> watchButton;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Replaces the actions of an earlier box.
  void EnableMoneyBoxPanel(int amount, int rvCount, Response success, Response failure);
  void ShowMoneyBoxRVPanel(bool status) { moneyBoxPanel.SetShown(status); }
  void OnCloseRVMoneyBox() { ShowMoneyBoxRVPanel(false); }
  void OnPressWatchRVMoneyBox();
  // A shown panel drawn over the card where they overlap: the no-internet panel, or the tutorial's
  // step panel (the naming panel), its dimming or its instruction box. The card waits for it.
  bool CoveredByPanel();

 private:
  Response success_, failure_;
};

}  // namespace game
