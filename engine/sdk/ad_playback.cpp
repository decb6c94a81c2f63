// Scripted ad timelines and the desktop panel behind every shown full-screen ad.
#include "engine/sdk/ad_playback.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/sdk/desktop_ad_panel.h"
#include "engine/sdk/sdk_host.h"

namespace engine::sdk {

namespace {

constexpr double kDesktopRevenue = 0.001;
constexpr float kDesktopLoadSeconds = 0.5f;

// Handlers may be left empty; those that take arguments, paid and failedToShow, don't fit this
// helper and are tested where they are called.
void Call(const std::function<void()>& fn) {
  if (fn) fn();
}

// A failure reports failedToShow alone. Otherwise opened and paid run in one step, and
// watchSeconds later rewarded, if earned, precedes closed. The lambdas copy outcome and playback
// because the caller's references may be gone by then; host is held by reference and must outlive
// them.
void PlayScripted(SdkHost& host, const ShowOutcome& outcome, const AdPlayback& playback) {
  host.After(0, [outcome, playback, &host] {
    if (outcome.failToShow) {
      if (playback.failedToShow) playback.failedToShow(*outcome.failToShow);
      return;
    }
    Call(playback.opened);
    if (playback.paid) playback.paid(outcome.revenue, outcome.networkName);
    host.After(outcome.watchSeconds, [outcome, playback] {
      if (outcome.reward) Call(playback.rewarded);
      Call(playback.closed);
    });
  });
}

void PlayOnPanel(SdkHost& host, bool rewarded, const AdPlayback& playback) {
  log::Info("Showing a {} ad on the desktop panel", rewarded ? "rewarded" : "full-screen");
  Call(playback.opened);
  if (playback.paid) playback.paid(kDesktopRevenue, "Desktop");
  auto watched = [playback, rewarded] {
    if (rewarded) Call(playback.rewarded);
  };
  // Goes through the host's queue, so the game's closed handler does not run inside the panel's
  // own callback.
  auto closed = [playback, &host] { host.After(0, playback.closed); };
  host.OpenPanel(std::make_unique<DesktopAdPanel>(rewarded, watched, closed));
}

}  // namespace

void PlayFullScreenAd(SdkHost& host, bool rewarded, const ShowOutcome& outcome, AdPlayback playback) {
  if (host.mode() == SdkMode::Desktop) {
    // One panel at a time: a second request gets only failedToShow, with code 1, and the open ad
    // carries on.
    if (host.activePanel()) {
      if (playback.failedToShow) host.After(0, [playback] { playback.failedToShow({1, "Another ad is showing"}); });
      return;
    }
    PlayOnPanel(host, rewarded, playback);
    return;
  }
  PlayScripted(host, outcome, playback);
}

LoadOutcome NextLoad(SdkHost& host, std::deque<LoadOutcome>& loads) {
  // On desktop the scripted queue is not consumed.
  return host.mode() == SdkMode::Desktop ? LoadOutcome{true, {}, kDesktopLoadSeconds} : TakeNext(loads);
}

}  // namespace engine::sdk
