// The desktop stand-in of the store's review service: every step ends at once, as asked.
#include "engine/sdk/review_service.h"

#include "engine/core/log.h"

namespace engine::sdk {

namespace {
// Holds one replaceable service for the process and answers each step with a task that is already
// done. Set destroys the service it replaces, so a reference from Get is good only until the next
// Set.
std::unique_ptr<ReviewService>& Installed() {
  static std::unique_ptr<ReviewService> s = std::make_unique<ReviewService>();
  return s;
}

std::shared_ptr<ReviewTask> Finished(int error, std::string info) {
  auto task = std::make_shared<ReviewTask>();
  task->done = true;
  task->error = error;
  // A failed task carries no info, even if the caller passed some.
  if (error == 0) task->info = std::move(info);
  return task;
}
}  // namespace

ReviewService& ReviewService::Get() { return *Installed(); }

void ReviewService::Set(std::unique_ptr<ReviewService> service) {
  Installed() = service ? std::move(service) : std::make_unique<ReviewService>();
}

std::shared_ptr<ReviewTask> ReviewService::RequestReviewFlow() {
  ++flowsRequested;
  // Counted first, so the first info is "desktop-review-1"; failed requests count too.
  return Finished(requestError, "desktop-review-" + std::to_string(flowsRequested));
}

std::shared_ptr<ReviewTask> ReviewService::LaunchReviewFlow(const std::string& info) {
  ++flowsLaunched;
  log::Info("Review flow {} shown (no store on this platform)", info);
  return Finished(launchError, {});
}

}  // namespace engine::sdk
