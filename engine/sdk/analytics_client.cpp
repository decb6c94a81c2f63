// The analytics SDK stand-in.
#include "engine/sdk/analytics_client.h"

#include <stdexcept>

#include "engine/core/main_thread.h"
#include "engine/sdk/json_lines_file.h"
#include "engine/sdk/sdk_host.h"

namespace engine::sdk {

namespace {
// Reports analytics calls to the host under one SDK name and keeps logged events in memory. The
// dependency check takes its result from the script, or a default one in desktop mode, and passes
// it from a worker to the main thread before the continuation sees it. In desktop mode events also
// go to a JSON-lines file.
constexpr const char* kSdk = "analytics";
}

const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    default:
      return "UnavailableOther";
  }
}

void AnalyticsClient::SetLogLevel(AnalyticsLogLevel level) {
  host_.Record(kSdk, "SetLogLevel", {std::to_string(static_cast<int>(level))});
}

void AnalyticsClient::CheckAndFixDependenciesAsync(std::function<void(const DependencyCheck&)> continuation) {
  host_.Record(kSdk, "CheckAndFixDependenciesAsync");
  const bool desktop = host_.mode() == SdkMode::Desktop;
  // Thrown to the caller before anything is queued, so the continuation does not run in this case.
  if (!desktop && script.throwOnCheck) throw std::runtime_error(*script.throwOnCheck);
  const DependencyCheck result = desktop ? DependencyCheck{} : script.check;
  host_.OnWorkerAfter(desktop ? 0 : script.checkDelay, [result, continuation] {
    MainThread::Post([result, continuation] {
      if (continuation) continuation(result);
    });
  });
}

void AnalyticsClient::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
  std::vector<std::string> args{name};
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& p : parameters) {
    // The visit keeps the value's own type: an integer 3 under "level" gives level=3, a string 3
    // gives level="3". A repeated name keeps its last value in params, while events_ holds both
    // entries.
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    args.push_back(p.name + "=" + params[p.name].dump());
  }
  host_.Record(kSdk, "LogEvent", args);
  if (host_.mode() == SdkMode::Desktop) AppendJsonLine(kFileName, {{"event", name}, {"parameters", params}});
  events_.push_back({name, std::move(parameters)});
}

}  // namespace engine::sdk
