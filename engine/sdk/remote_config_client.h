// RemoteConfigClient: stand-in for the remote-configuration SDK: defaults, fetch, activate, values.
// Every asynchronous step continues on the main thread.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

namespace engine::sdk {

class SdkHost;

enum class LastFetchStatus { Success, Failure, Pending };
const char* ToString(LastFetchStatus status);

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  int64_t fetchTimeMs = 0;
};

// How one fetch ends in the scripted mode.
struct FetchOutcome {
  enum class Kind { Success, Failure, NotCompleted };
  Kind kind = Kind::Success;
  std::map<std::string, int64_t> values;
  float delay = 0;
};

class RemoteConfigClient {
 public:
  explicit RemoteConfigClient(SdkHost& host) : host_(host) {}

  void SetDefaultsAsync(std::map<std::string, int64_t> defaults, std::function<void()> continuation);
  // `continuation` gets whether the fetch task completed; Info() then tells how it went.
  void FetchAsync(double cacheExpirySeconds, std::function<void(bool completed)> continuation);
  void ActivateAsync(std::function<void()> continuation);
  ConfigInfo Info() const { return info_; }
  // The activated value, else the default, else 0.
  int64_t GetLongValue(const std::string& key) const;

  // Desktop fetches succeed with no remote values, so the defaults stand.
  std::deque<FetchOutcome> script;

 private:
  void Continue(float delay, std::function<void()> continuation);

  SdkHost& host_;
  ConfigInfo info_;
  std::map<std::string, int64_t> defaults_, fetched_, active_;
};

}  // namespace engine::sdk
