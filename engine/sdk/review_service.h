// ReviewService: the app store's in-app review, used through its two asynchronous steps (ask for a
// review flow, then launch it). Each step answers with a task the caller polls on the main thread.
// The desktop stand-in answers at once and keeps a count of the flows it ran.
#pragma once
#include <memory>
#include <string>

namespace engine::sdk {

struct ReviewTask {
  bool done = false;
  int error = 0;         // 0: no error
  std::string info;      // the review information a request hands to the launch
};

class ReviewService {
 public:
  virtual ~ReviewService() = default;

  static ReviewService& Get();
  // nullptr puts the desktop stand-in back.
  static void Set(std::unique_ptr<ReviewService> service);

  virtual std::shared_ptr<ReviewTask> RequestReviewFlow();
  virtual std::shared_ptr<ReviewTask> LaunchReviewFlow(const std::string& info);

  // The stand-in's record, and the error its next request or launch answers with (tests).
  int flowsRequested = 0;
  int flowsLaunched = 0;
  int requestError = 0;
  int launchError = 0;
};

}  // namespace engine::sdk
