// The remote-configuration SDK stand-in.
#include "engine/sdk/remote_config_client.h"

#include "engine/core/engine.h"
#include "engine/core/main_thread.h"
#include "engine/sdk/ad_playback.h"
#include "engine/sdk/sdk_host.h"

namespace engine::sdk {

namespace {
// Keeps three sets of values and moves them along: a fetch fills fetched_, activation copies that
// into active_, and a lookup tries active_ before defaults_. Each asynchronous step records its
// call at once and ends through Continue, so fetched values stay out of sight until ActivateAsync
// has finished.
constexpr const char* kSdk = "remote_config";
}

const char* ToString(LastFetchStatus status) {
  switch (status) {
    case LastFetchStatus::Success:
      return "Success";
    case LastFetchStatus::Failure:
      return "Failure";
    default:
      return "Pending";
  }
}

// Takes two hops: the host runs the outer lambda on a worker after the delay, and that lambda only
// posts, so the state changes inside continuations happen on the main thread.
void RemoteConfigClient::Continue(float delay, std::function<void()> continuation) {
  host_.OnWorkerAfter(delay, [continuation] {
    MainThread::Post([continuation] {
      if (continuation) continuation();
    });
  });
}

void RemoteConfigClient::SetDefaultsAsync(std::map<std::string, int64_t> defaults, std::function<void()> continuation) {
  std::vector<std::string> args;
  for (auto& [key, value] : defaults) args.push_back(key + "=" + std::to_string(value));
  host_.Record(kSdk, "SetDefaultsAsync", args);
  defaults_ = std::move(defaults);
  Continue(0, std::move(continuation));
}

void RemoteConfigClient::FetchAsync(double cacheExpirySeconds, std::function<void(bool)> continuation) {
  host_.Record(kSdk, "FetchAsync", {std::to_string(cacheExpirySeconds)});
  const FetchOutcome outcome = host_.mode() == SdkMode::Desktop ? FetchOutcome{} : TakeNext(script);
  Continue(outcome.delay, [this, outcome, continuation] {
    // A failed fetch still counts as completed and keeps the earlier values and fetch time;
    // NotCompleted changes nothing and passes false.
    const bool completed = outcome.kind != FetchOutcome::Kind::NotCompleted;
    if (outcome.kind == FetchOutcome::Kind::Success) {
      fetched_ = outcome.values;
      info_ = {LastFetchStatus::Success, static_cast<int64_t>(Engine::Get().time().unscaledTime() * 1000)};
    } else if (outcome.kind == FetchOutcome::Kind::Failure) {
      info_.lastFetchStatus = LastFetchStatus::Failure;
    }
    if (continuation) continuation(completed);
  });
}

void RemoteConfigClient::ActivateAsync(std::function<void()> continuation) {
  host_.Record(kSdk, "ActivateAsync");
  Continue(0, [this, continuation] {
    // Replaces the whole map, so a key missing from the latest fetch falls back to its default.
    active_ = fetched_;
    if (continuation) continuation();
  });
}

int64_t RemoteConfigClient::GetLongValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return 0;
}

}  // namespace engine::sdk
