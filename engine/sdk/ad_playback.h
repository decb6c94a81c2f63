// Full-screen ad playback shared by both ad SDK stand-ins: a scripted timeline or the desktop panel.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace engine::sdk {

class SdkHost;

struct AdError {
  int code = 0;
  std::string message;
};

// How one load request ends in the scripted mode.
struct LoadOutcome {
  bool fill = true;
  std::optional<AdError> error;  // set: the load fails with this error; fill is then ignored
  float delay = 0;               // real seconds before the completion
};

// How one shown ad goes in the scripted mode.
struct ShowOutcome {
  std::optional<AdError> failToShow;
  bool reward = true;        // the reward event fires just before the close
  float watchSeconds = 0.5f;  // from opening to closing
  double revenue = 0.002;    // paid at the impression, in USD
  std::string networkName = "ScriptedNetwork";
};

// What the SDK tells its ad object while it plays.
struct AdPlayback {
  std::function<void()> opened;
  std::function<void(const AdError&)> failedToShow;
  std::function<void(double revenue, const std::string& networkName)> paid;
  std::function<void()> rewarded;
  std::function<void()> closed;
};

// The next scripted outcome, or the default one when the script has run out.
template <class T>
T TakeNext(std::deque<T>& queue) {
  if (queue.empty()) return T{};
  T next = std::move(queue.front());
  queue.pop_front();
  return next;
}

// How the next load ends: in the desktop mode it fills after a short wait; otherwise the next
// scripted outcome.
LoadOutcome NextLoad(SdkHost& host, std::deque<LoadOutcome>& loads);

// Plays one ad: in the scripted mode along `outcome`, in the desktop mode as the panel.
void PlayFullScreenAd(SdkHost& host, bool rewarded, const ShowOutcome& outcome, AdPlayback playback);

}  // namespace engine::sdk
