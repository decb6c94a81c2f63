// AnalyticsClient: stand-in for the analytics SDK: a dependency check that continues on the main
// thread, and events with typed parameters.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine::sdk {

class SdkHost;

struct AnalyticsParameter {
  std::string name;
  std::variant<int64_t, double, std::string> value;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
};

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
const char* ToString(DependencyStatus status);

enum class AnalyticsLogLevel { Verbose, Debug, Info, Warning, Error, Assert };

// The dependency check's end, as its task reports it.
struct DependencyCheck {
  bool faulted = false;
  bool cancelled = false;
  std::string exception;  // when faulted
  DependencyStatus status = DependencyStatus::Available;
};

struct AnalyticsScript {
  DependencyCheck check;
  float checkDelay = 0;
  // Set: starting the check throws at once with this text.
  std::optional<std::string> throwOnCheck;
};

class AnalyticsClient {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  explicit AnalyticsClient(SdkHost& host) : host_(host) {}

  void SetLogLevel(AnalyticsLogLevel level);
  // Runs on a worker thread; `continuation` runs on the main thread.
  void CheckAndFixDependenciesAsync(std::function<void(const DependencyCheck&)> continuation);
  // Desktop: appended to kFileName and logged. Both modes keep it in events().
  void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters);

  const std::vector<AnalyticsEvent>& events() const { return events_; }
  AnalyticsScript script;

 private:
  SdkHost& host_;
  std::vector<AnalyticsEvent> events_;
};

}  // namespace engine::sdk
