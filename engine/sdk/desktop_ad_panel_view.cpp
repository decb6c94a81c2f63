// Builds and refreshes the desktop ad panel's canvas: a dark backdrop, the title, the countdown
// and the close button.
#include "engine/sdk/desktop_ad_panel_view.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/sdk/desktop_ad_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_anchor.h"

namespace engine::sdk {

namespace {

// Builds a canvas for the ad panel model and ties its buttons to that model. The helpers lay out
// rectangles by anchors, and the constructor assembles them under one root object that survives
// scene loads. Presses go straight to the panel, while changes in the panel reach the screen only
// when Refresh is called. The panel is held by reference, so it must outlive the view.
RectTransform* Stretched(const std::string& name, Transform* parent) {
  RectTransform* rect = RectTransform::Create(name, parent);
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  return rect;
}

// A line of text across the panel at `height` (0 bottom, 1 top).
Text* Line(const std::string& name, Transform* parent, float height, int fontSize, std::string text) {
  RectTransform* rect = RectTransform::Create(name, parent);
  rect->anchorMin = {0, height};
  rect->anchorMax = {1, height};
  rect->sizeDelta = {0, static_cast<float>(fontSize) * 2};
  Text* label = rect->gameObject()->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->alignment = TextAnchor::MiddleCenter;
  return label;
}

Button* CloseButton(Transform* parent) {
  RectTransform* rect = RectTransform::Create("Close", parent);
  // Anchors and pivot share the parent's top right corner, so the negative offset below moves the
  // button inwards by 16 on both axes.
  rect->anchorMin = rect->anchorMax = rect->pivot = {1, 1};
  rect->anchoredPosition = {-16, -16};
  rect->sizeDelta = {72, 72};
  rect->gameObject()->AddComponent<Image>()->color = {0.2f, 0.2f, 0.2f, 1};
  Button* button = rect->gameObject()->AddComponent<Button>();
  Text* cross = Line("Label", rect->transform(), 0.5f, 28, "X");
  // Line made the label 56 high (28 * 2); this matches it to the button's full height.
  cross->rectTransform()->sizeDelta = {0, 72};
  return button;
}

}  // namespace

DesktopAdPanelView::DesktopAdPanelView(DesktopAdPanel& panel) : panel_(panel) {
  GameObject* root = Engine::Get().CreateObject("DesktopAdPanel");
  Engine::Get().DontDestroyOnLoad(root);
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  RectTransform* backdrop = Stretched("Backdrop", &root->transform());
  backdrop->gameObject()->AddComponent<Image>()->color = {0.05f, 0.05f, 0.08f, 1};  // also catches stray taps
  Line("Title", backdrop->transform(), 0.65f, 40, panel.Title());
  countdown_ = Line("Countdown", backdrop->transform(), 0.45f, 64, panel.CountdownText());
  close_ = CloseButton(backdrop->transform());
  closeClicked_ = close_->onClick.Subscribe([&panel] { panel.Close(); });
  countdown_->raycastTarget = true;
  countdownButton_ = countdown_->gameObject()->AddComponent<Button>();
  countdownButton_->interactable = false;
  countdownClicked_ = countdownButton_->onClick.Subscribe([&panel] {
    // Asks the panel itself, because interactable is only as recent as the last Refresh.
    if (panel.watched()) panel.Close();
  });
  root_ = root;
}

DesktopAdPanelView::~DesktopAdPanelView() {
  // Both subscriptions end before the objects are destroyed, so no click can reach the panel from
  // here on.
  closeClicked_.Reset();
  countdownClicked_.Reset();
  if (root_) Engine::Get().Destroy(root_.get());
}

void DesktopAdPanelView::Refresh() {
  if (countdown_) countdown_->text = panel_.CountdownText();
  if (countdownButton_) countdownButton_->interactable = panel_.watched();
}

}  // namespace engine::sdk
