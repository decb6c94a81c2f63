// DesktopAdPanel: the desktop mode's full-screen ad, a short countdown and a close button.
#pragma once
#include <functional>
#include <string>

namespace engine::sdk {

class DesktopAdPanel {
 public:
  static constexpr float kCountdownSeconds = 5;

  // `watched` runs when the countdown ends (a rewarded video pays then); `closed` on the close button.
  DesktopAdPanel(bool rewarded, std::function<void()> watched, std::function<void()> closed);

  bool rewarded() const { return rewarded_; }
  float secondsLeft() const { return secondsLeft_; }
  bool watched() const { return secondsLeft_ <= 0; }
  bool isClosed() const { return closed_; }
  std::string Title() const;
  // "5", "4" ... while counting down, then the close button's text.
  std::string CountdownText() const;

  // Counts down in real time: ads play on while the game is paused.
  void Tick(float realDeltaSeconds);
  // The close button; closing before the countdown ends forfeits the reward.
  void Close();

 private:
  bool rewarded_;
  float secondsLeft_ = kCountdownSeconds;
  bool closed_ = false;
  std::function<void()> watched_;
  std::function<void()> closed_cb_;
};

}  // namespace engine::sdk
