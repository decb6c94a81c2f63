// The desktop ad panel's countdown and close button.
#include "engine/sdk/desktop_ad_panel.h"

#include <cmath>

namespace engine::sdk {

// Models a full-screen ad without any drawing: ticks run the countdown down, and the close button
// reports through a callback.
DesktopAdPanel::DesktopAdPanel(bool rewarded, std::function<void()> watched, std::function<void()> closed)
    : rewarded_(rewarded), watched_(std::move(watched)), closed_cb_(std::move(closed)) {}

std::string DesktopAdPanel::Title() const { return rewarded_ ? "Rewarded video" : "Advertisement"; }

std::string DesktopAdPanel::CountdownText() const {
  if (watched()) return "Close";
  // Rounds up, so 4.2 seconds left reads "5" and "0" is not shown.
  return std::to_string(static_cast<int>(std::ceil(secondsLeft_)));
}

void DesktopAdPanel::Tick(float realDeltaSeconds) {
  // Stopping once watched keeps watched_ from running twice.
  if (closed_ || watched()) return;
  secondsLeft_ -= realDeltaSeconds;
  if (watched() && watched_) watched_();
}

void DesktopAdPanel::Close() {
  if (closed_) return;
  // Set before the callback, so a nested Close does nothing.
  closed_ = true;
  if (closed_cb_) closed_cb_();
}

}  // namespace engine::sdk
