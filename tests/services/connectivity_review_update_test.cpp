// The connectivity probe against a loopback server the test starts (up, down, hanging), the review
// requester's one flow at a time, and the version comparison with the update panels it picks.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/application.h"
#include "engine/sdk/review_service.h"
#include "services/checkforupdate.h"
#include "services/internet_connectivity.h"
#include "services/review_request.h"
#include "support/engine_test.h"
#include "support/game_scene_test.h"
#include "support/screen_ui.h"
#include "support/loopback_server.h"

using namespace game;
using testing_support::LoopbackServer;

namespace {

// Tests here step engine frames by hand and then read a component's public state. The probe takes
// its address from an environment variable, which a test may change between two requests; as the
// reply comes over a real socket, waits are bounded by wall time, not by a frame count. The review
// tests read counters on a replaceable service object. Version handling is tested as a bare
// comparison, then on a hand-built component, and last in the menu scene. The address and the
// service outlive a test, so the fixtures reset them on tear-down.
class ProbeTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    // The environment belongs to the whole process: a URL left here would reach the next test, and
    // the one without an address would start probing.
    setenv(InternetConnectivity::kAddressVariable, "", 1);
  }
  void PointProbeAt(const std::string& url) { setenv(InternetConnectivity::kAddressVariable, url.c_str(), 1); }
  InternetConnectivity& MakeProbe() {
    engine::GameObject* go = engine().CreateObject("InternetConnectivity");
    go->AddComponent<InternetConnectivity>();
    Step();
    return *InternetConnectivity::instance;
  }
  // Frames with a short pause between them, as a device runs them, until `done` or 10 s of wall time.
  bool StepWhile(const std::function<bool()>& waiting) {
    // The limit is wall time because the network does not follow game time. The condition is
    // tested before the clock, so a wait that is already over returns true without running a
    // frame.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waiting()) {
      if (std::chrono::steady_clock::now() > until) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Runs until the probe has started `count` requests in all and the last has answered.
  bool UntilProbe(InternetConnectivity& probe, int count) {
    // Both halves are needed: before the request starts nothing is in flight, and once it has
    // started the count is reached with no answer yet. `count` is a running total since the probe
    // was made, not a number of further requests.
    return StepWhile([&] { return probe.probesStarted() < count || probe.ProbeInFlight(); });
  }
};

TEST_F(ProbeTest, FollowsTheLoopbackServerGoingUpAndDown) {
  auto server = std::make_unique<LoopbackServer>("ok");
  PointProbeAt(server->url("/"));
  InternetConnectivity& probe = MakeProbe();
  EXPECT_FALSE(probe.InterNetAvailable) << "no answer yet";
  EXPECT_FALSE(InternetConnectivity::Available());
  ASSERT_TRUE(UntilProbe(probe, 1));
  EXPECT_TRUE(probe.InterNetAvailable);
  EXPECT_EQ(server->served(), 1);

  // The next probe waits 5 s of real time, also while the game is paused.
  engine().time().SetTimeScale(0);
  // Stops just short of the 5 s, so the count must still be 1 and the server can be taken down
  // before the second request goes out.
  StepSeconds(4.9);
  EXPECT_EQ(probe.probesStarted(), 1);
  server.reset();
  ASSERT_TRUE(UntilProbe(probe, 2));
  EXPECT_FALSE(probe.InterNetAvailable) << "the server is gone";

  server = std::make_unique<LoopbackServer>("ok");
  // The new server need not get the old port, so its URL is set again. This works because the
  // address is read for later requests too, not just at the start.
  PointProbeAt(server->url("/"));
  ASSERT_TRUE(UntilProbe(probe, 3));
  EXPECT_TRUE(probe.InterNetAvailable);
}

TEST_F(ProbeTest, AHangingRequestKeepsTheLastAnswerStallsNoFrameAndStartsNoSecondProbe) {
  LoopbackServer quick("ok");
  PointProbeAt(quick.url("/"));
  InternetConnectivity& probe = MakeProbe();
  ASSERT_TRUE(UntilProbe(probe, 1));
  ASSERT_TRUE(probe.InterNetAvailable);

  LoopbackServer hanging("ok", 60'000);
  PointProbeAt(hanging.url("/"));
  // The wait ends when the server has taken the request, not when it has answered, so the probe is
  // still in flight from here on.
  ASSERT_TRUE(StepWhile([&] { return hanging.served() == 0; })) << "the second probe reaches the server";
  const auto start = std::chrono::steady_clock::now();
  StepSeconds(30);  // well past the next probe time, while the request hangs
  // The 30 s are game time, six probe intervals, and run much faster than real time. A frame that
  // blocked on the open request would push the wall time past the limit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "frames waited for the network";
  EXPECT_TRUE(probe.ProbeInFlight());
  EXPECT_TRUE(probe.InterNetAvailable) << "the last answer is kept";
  EXPECT_EQ(probe.probesStarted(), 2);
}

TEST_F(ProbeTest, ALaterCopyGoesAndTheOverlayShowsOnlyWhenAllowedAndOffline) {
  PointProbeAt("http://127.0.0.1:9/");  // the discard port: nothing listens, refused at once
  InternetConnectivity& probe = MakeProbe();
  engine::GameObject* overlay = engine().CreateObject("Overlay");
  probe.overlay = overlay;
  engine::GameObject* later = engine().CreateObject("Copy");
  later->AddComponent<InternetConnectivity>();
  Step();
  EXPECT_EQ(InternetConnectivity::instance, &probe);
  // The whole object of the later copy is removed, not just its component.
  EXPECT_EQ(engine().Find("Copy"), nullptr);

  ASSERT_TRUE(UntilProbe(probe, 1));
  EXPECT_FALSE(probe.InterNetAvailable);
  EXPECT_FALSE(overlay->activeSelf()) << "the overlay is off until checks are allowed";
  probe.UpateConnectivityCheckStatus(1);
  ASSERT_TRUE(UntilProbe(probe, 2));
  EXPECT_TRUE(overlay->activeSelf());
  probe.UpateConnectivityCheckStatus(0);
  // No frame runs after the call with 0, so the overlay has to be hidden inside the call itself.
  EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(ProbeTest, WithoutAnAddressTheGameCountsItselfOnline) {
  InternetConnectivity& probe = MakeProbe();
  // Six seconds pass the 5 s interval, so a count of 0 rules out a repeat as well as a first
  // request.
  StepSeconds(6);
  EXPECT_TRUE(probe.InterNetAvailable);
  EXPECT_EQ(probe.probesStarted(), 0);
}

class ReviewTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Drops the service an earlier test used, so the flow counters start from 0 and a set error
    // does not carry over.
    engine::sdk::ReviewService::Set(nullptr);
    engine().CreateObject("ReviewRequest")->AddComponent<ReviewRequest>();
    Step();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::sdk::ReviewService::Set(nullptr);
  }
  engine::sdk::ReviewService& Store() { return engine::sdk::ReviewService::Get(); }
};

TEST_F(ReviewTest, TwoRequestsInQuickSuccessionRunOneFlowAndTheNextRequestRunsAgain) {
  ReviewRequest& review = *ReviewRequest::reviewRequest;
  review.Request();
  // No frame runs between the two calls, so the second arrives while the first flow is still open
  // and must be ignored, not queued.
  review.Request();
  Step(5);
  EXPECT_EQ(Store().flowsRequested, 1);
  EXPECT_EQ(Store().flowsLaunched, 1);
  EXPECT_FALSE(review.isRequestingAppReview);
  EXPECT_TRUE(review.playReviewInfo.empty());
  review.Request();
  Step(5);
  EXPECT_EQ(Store().flowsLaunched, 2);
}

TEST_F(ReviewTest, AFailedRequestLaunchesNothingAndFreesTheRequester) {
  // Must be set before the request, since the flow reads it while it runs.
  Store().requestError = 3;
  ReviewRequest& review = *ReviewRequest::reviewRequest;
  review.Request();
  Step(5);
  EXPECT_EQ(Store().flowsLaunched, 0);
  EXPECT_FALSE(review.isRequestingAppReview);
}

TEST(CompareVersions, ReadsPartsAsWholeNumbersAndMissingPartsAsZero) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // In "1.10" against "1.9" the first parts tie and 10 beats 9, where text order would say the
  // opposite. A part that is not a number, or is negative, counts as 0. Parts too large for an int
  // stop at 2147483647: 4294967296 therefore ties with that value and beats 2147483646, where
  // wrapping to 32 bits would have made it 0.
  const Case cases[] = {
      {"1.2", "1.2.0", 0},     {"1.10", "1.9", 1},          {"2", "1.99", 1},
      {"1.0.4", "1.0.5", -1},  {"1.x", "1.0", 0},           {"1.x", "1.1", -1},
      {"", "0", 0},            {"4294967296", "2147483647", 0}, {"4294967296", "2147483646", 1},
      {"1.-1", "1.0", 0},      {"99999999999999999999", "1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(Checkforupdate::CompareVersions(c.a, c.b), c.expected);
    // Swapping the arguments must flip the sign, and a tie must stay 0.
    EXPECT_EQ(Checkforupdate::CompareVersions(c.b, c.a), -c.expected);
  }
}

class UpdateCheckTest : public testing_support::EngineTest {
 protected:
  Checkforupdate& Make(const std::string& current) {
    engine::GameObject* go = engine().CreateObject("Update");
    auto* check = go->AddComponent<Checkforupdate>();
    check->updateRequiredPanel.panel = engine().CreateObject("Panel");
    check->laterButton.panel = engine().CreateObject("Later");
    check->updatePanelTextString = "A new version is out";
    Step();
    // Set after the first frame because the component takes the application's version on start-up,
    // as the menu test checks; an earlier value would be overwritten.
    check->currentVersion = current;
    return *check;
  }
};

TEST_F(UpdateCheckTest, PicksTheForcedTheOptionalOrNoPanelOnceBothVersionsAreSet) {
  struct Case {
    const char* current;
    const char* required;
    const char* latest;
    bool panel;
    bool later;
  };
  // 1.0.5 meets the required 1.0.4 but is behind 1.1, so the update is optional and can be put
  // off. 1.0 is below 1.0.1, so it is forced, with no later button, even though the latest version
  // is the lower 0.1. 1.1 equals the latest, so nothing shows.
  const Case cases[] = {
      {"1.0.5", "1.0.4", "1.1", true, true},
      {"1.0", "1.0.1", "0.1", true, false},
      {"1.1", "1.0", "1.1", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    Checkforupdate& check = Make(c.current);
    check.requiredVersion = c.required;
    Step(3);
    // In the second case the required version alone would already force the update, yet the panel
    // must still wait.
    EXPECT_FALSE(check.updateRequiredPanel.shown) << "waits for the latest version too";
    check.latestVersion = c.latest;
    Step(3);
    EXPECT_EQ(check.updateRequiredPanel.shown, c.panel);
    EXPECT_EQ(check.updateRequiredPanel.panel->activeSelf(), c.panel);
    EXPECT_EQ(check.laterButton.shown, c.later);
    if (c.panel) {
      EXPECT_EQ(check.updateText.text, "A new version is out");
    }
    // Removes this case's component and runs a frame before the next case makes its own.
    engine::Destroy(check.gameObject());
    Step();
  }
}

class MenuUpdateCheckTest : public testing_support::GameSceneTest {};

TEST_F(MenuUpdateCheckTest, TheMenusOptionalUpdatePanelShowsItsTextAndLaterHidesIt) {
  BootMenu();
  Checkforupdate& check = *Checkforupdate::instance;
  EXPECT_EQ(check.currentVersion, engine::Application::version);
  StepSeconds(1);
  EXPECT_FALSE(check.updateRequiredPanel.shown) << "no versions authored: nothing shows";
  // The application's version has to lie from 0.1 up to, but not including, 99.0 for this to be
  // the optional update, the kind that has a later button to touch.
  check.requiredVersion = "0.1";
  check.latestVersion = "99.0";
  Step(3);
  EXPECT_EQ(testing_support::DrawnText(engine(), "UpdatePanel/Message"), check.updatePanelTextString);
  TouchUi("UpdateLater");
  EXPECT_FALSE(check.updateRequiredPanel.shown);
}

}  // namespace
