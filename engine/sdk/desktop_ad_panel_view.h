// DesktopAdPanelView: the desktop ad panel as a full-screen canvas above every other UI, kept
// across scene loads while it is open.
#pragma once
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace engine::sdk {

class DesktopAdPanel;

class DesktopAdPanelView {
 public:
  static constexpr int kSortingOrder = 32000;

  explicit DesktopAdPanelView(DesktopAdPanel& panel);
  ~DesktopAdPanelView();
  DesktopAdPanelView(const DesktopAdPanelView&) = delete;
  DesktopAdPanelView& operator=(const DesktopAdPanelView&) = delete;

  // Shows the panel's countdown.
  void Refresh();
  GameObject* root() const { return root_.get(); }
  Button* closeButton() const { return close_.get(); }
  // The countdown's own place: once it reads "Close" a press there closes the panel too.
  Button* countdownButton() const { return countdownButton_.get(); }

 private:
  DesktopAdPanel& panel_;
  Ref<GameObject> root_;
  Ref<Text> countdown_;
  Ref<Button> close_;
  Ref<Button> countdownButton_;
  Subscription closeClicked_;  // these end with the view, before the panel they call
  Subscription countdownClicked_;
};

}  // namespace engine::sdk
