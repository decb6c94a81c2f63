// ReviewRequest: runs the store's in-app review flow on request, one flow at a time.
#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

namespace game {

class ReviewRequest : public engine::Behaviour {
 public:
  static ReviewRequest* reviewRequest;

  std::string playReviewInfo;  // the review information of the flow in progress
  bool isRequestingAppReview = false;

  void Awake() override;
  void OnDestroy() override;

  // Ignored while a flow is running.
  void Request();

 private:
  engine::Routine RequestReview();
};

}  // namespace game
