// The review routine: ask for a flow, launch it, log how it ended, then accept the next request.
#include "services/review_request.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "engine/sdk/review_service.h"

namespace game {

ReviewRequest* ReviewRequest::reviewRequest = nullptr;
REGISTER_COMPONENT(ReviewRequest);

void ReviewRequest::Awake() {
  if (reviewRequest && reviewRequest != this) {
    // A later copy removes only itself, not the object it sits on.
    engine::Destroy(this);
    return;
  }
  reviewRequest = this;
  engine::DontDestroyOnLoad(gameObject());
}

void ReviewRequest::OnDestroy() { engine::ReleaseInstance(reviewRequest, this); }

void ReviewRequest::Request() {
  if (isRequestingAppReview) return;
  isRequestingAppReview = true;
  StartRoutine(RequestReview());
}

engine::Routine ReviewRequest::RequestReview() {
  engine::sdk::ReviewService& store = engine::sdk::ReviewService::Get();
  auto request = store.RequestReviewFlow();
  const engine::sdk::ReviewTask* asked = request.get();  // the frame keeps the task alive
  co_await engine::WaitUntil{[asked] { return asked->done; }};
  if (request->error != 0) {
    engine::log::Warning("In-app review request failed: {}", request->error);
  } else {
    playReviewInfo = request->info;
    auto launch = store.LaunchReviewFlow(playReviewInfo);
    const engine::sdk::ReviewTask* launched = launch.get();
    co_await engine::WaitUntil{[launched] { return launched->done; }};
    playReviewInfo.clear();
    if (launch->error != 0) engine::log::Warning("In-app review launch failed: {}", launch->error);
    else engine::log::Info("In-app review flow completed successfully.");
  }
  isRequestingAppReview = false;
}

}  // namespace game
