// Analytics, remote configuration and attribution wrappers on their scripted clients.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/sdk/analytics_client.h"
#include "engine/sdk/attribution_client.h"
#include "engine/sdk/remote_config_client.h"
#include "services/ads_fixture.h"
#include "services/remoteconfig.h"

using engine::sdk::DependencyStatus;
using engine::sdk::FetchOutcome;
using testing_support::AdsTest;
using namespace game;

namespace {

// Initialization finishes over later steps, not inside InitializeFirebase. "Early" is sent before
// it starts and "WhileLoading" before it ends, so neither may reach the client; only "OnPlay"
// does, with one parameter named after the event plus "_prm" and the value 1.
TEST_F(AdsTest, AnalyticsDropsEventsUntilTheClientIsReadyThenSendsThePrmParameter) {
  MakeServices();
  firebase->CallFirebasEvent("Early");
  firebase->InitializeFirebase();
  firebase->CallFirebasEvent("WhileLoading");
  EXPECT_FALSE(firebase->GetFirebaseResponse());
  Step(2);
  ASSERT_TRUE(firebase->isInitialized);
  EXPECT_EQ(firebase->initializationStatus, PluginInitializationStatus::Loaded);
  firebase->CallFirebasEvent("OnPlay");

  const auto& events = Host().analytics().events();
  // An ASSERT, because the lines below index into the list.
  ASSERT_EQ(events.size(), 1u) << "earlier events are dropped, not queued";
  EXPECT_EQ(events[0].name, "OnPlay");
  ASSERT_EQ(events[0].parameters.size(), 1u);
  EXPECT_EQ(events[0].parameters[0].name, "OnPlay_prm");
  // The value is a variant: std::get throws unless it holds an int64_t, so the type is checked
  // along with the number.
  EXPECT_EQ(std::get<int64_t>(events[0].parameters[0].value), 1);
  EXPECT_EQ(CallCount("analytics", "SetLogLevel"), 1u);
}

TEST_F(AdsTest, GameManagerGatewaySendsThroughTheAnalyticsWrapperIgnoringItsExtraParameters) {
  auto* gameManager = engine().CreateObject("GameManager")->AddComponent<GameManager>();
  MakeServices();
  firebase->InitializeFirebase();
  Step(2);
  // Neither extra argument reaches the event: its parameter carries 1, not the 7 passed here.
  gameManager->CallFireBase("BankOpened", "unused", 7);
  const auto& events = Host().analytics().events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].parameters[0].name, "BankOpened_prm");
  EXPECT_EQ(std::get<int64_t>(events[0].parameters[0].value), 1);
}

// Three starts of one wrapper in a row: a missing dependency, a check that throws, then a success.
// The last shows that an earlier failure does not block a retry.
TEST_F(AdsTest, AnalyticsFailureHidesTheLoadingScreenAndAStartThatThrowsIsLogged) {
  auto* gameManager = engine().CreateObject("GameManager")->AddComponent<game::GameManager>();
  // Raised before the failing start, so that its disappearance can be put down to the failure.
  gameManager->EnableLoadingScreen(true, "Connecting With Remote..");
  engine::LogCapture log;
  MakeServices();
  Host().analytics().script.check.status = DependencyStatus::UnavailableMissing;
  firebase->InitializeFirebase();
  Step(2);
  EXPECT_EQ(firebase->initializationStatus, PluginInitializationStatus::Failed);
  // True here although the start failed: the response means that an answer has come, not that
  // events can be sent. isInitialized tells that.
  EXPECT_TRUE(firebase->GetFirebaseResponse());
  EXPECT_FALSE(gameManager->loadingPanelActive);
  EXPECT_EQ(gameManager->loadingText, "");
  firebase->CallFirebasEvent("Dropped");
  EXPECT_TRUE(Host().analytics().events().empty());

  // No step follows before the log is read, so the exception must be caught within
  // InitializeFirebase itself, with its text added to the logged line.
  Host().analytics().script.throwOnCheck = "no services";
  firebase->InitializeFirebase();
  EXPECT_TRUE(log.Contains("Exception occured:no services"));

  // Clears the missing dependency and the throw together.
  Host().analytics().script = {};
  firebase->InitializeFirebase();  // a later menu start succeeds
  Step(2);
  EXPECT_TRUE(firebase->isInitialized);
}

// One scripted run of the remote configuration: the answers its fetches get, in order, and the
// network expected at the end. The name also becomes the test's suffix, so it must stay unique and
// alphanumeric.
struct FetchCase {
  const char* name;
  std::vector<FetchOutcome> fetches;
  int mediationToUse;
};

// Found by googletest when it prints a parameter; otherwise a failure would show the struct's raw
// bytes.
void PrintTo(const FetchCase& c, std::ostream* os) { *os << c.name; }

class RemoteConfigChoice : public AdsTest, public testing::WithParamInterface<FetchCase> {};

TEST_P(RemoteConfigChoice, SelectsTheAdNetwork) {
  MakeAds();
  // A marker value no case expects, so that a final 0 proves a choice was made and not merely left
  // over.
  facade->mediationToUse = 7;  // neither choice yet
  auto* config = engine().CreateObject("Remote")->AddComponent<Remoteconfig>();
  // The answers are queued before the fetch starts, one for each attempt.
  for (const auto& f : GetParam().fetches) Host().remoteConfig().script.push_back(f);
  config->InitializeRemoteConfig();
  StepSeconds(1);
  EXPECT_EQ(facade->mediationToUse, GetParam().mediationToUse);
  EXPECT_EQ(Host().Calls("remote_config", "FetchAsync")[0].args[0], "0.000000") << "cached values are ignored";
}

FetchOutcome Fetched(int64_t mediation) { return {FetchOutcome::Kind::Success, {{"mediation", mediation}}, 0}; }
const FetchOutcome kFailed{FetchOutcome::Kind::Failure, {}, 0};

// A fetched number is passed on as it is, 3 included, and an outcome without one gives 0. A failed
// fetch is tried once more: failure then 3 ends at 3, while two failures end at 0.
INSTANTIATE_TEST_SUITE_P(Fetches, RemoteConfigChoice,
                         testing::Values(FetchCase{"FetchedFirstNetwork", {Fetched(1)}, 1},
                                         FetchCase{"FetchedSecondNetwork", {Fetched(0)}, 0},
                                         FetchCase{"NothingFetchedDefault", {{}}, 0},
                                         FetchCase{"RetryThenFetched", {kFailed, Fetched(3)}, 3},
                                         FetchCase{"FailedTwiceFallsBack", {kFailed, kFailed}, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

// An unfinished fetch differs from a failed one: no default is applied, so the marker 7 survives
// where two failures would have set 0.
TEST_F(AdsTest, UnfinishedFetchIsLoggedAndChoosesNothing) {
  engine::LogCapture log;
  MakeAds();
  facade->mediationToUse = 7;
  auto* config = engine().CreateObject("Remote")->AddComponent<Remoteconfig>();
  Host().remoteConfig().script.push_back({FetchOutcome::Kind::NotCompleted, {}, 0});
  config->InitializeRemoteConfig();
  StepSeconds(1);
  EXPECT_TRUE(log.Contains("Retrieval hasn't finished."));
  EXPECT_EQ(facade->mediationToUse, 7);
}

// The connection count goes 1 at start, 2 after a pause and resume, and 3 when a second wrapper
// appears, even though that wrapper does not stay.
TEST_F(AdsTest, AttributionConnectsAtStartOnResumeAndForASecondWrapper) {
  MakeServices();
  EXPECT_EQ(Host().attribution().connectCount(), 1);
  EXPECT_EQ(Host().Calls("attribution", "SetAppStoreType")[0].args[0], "GooglePlay");
  engine().ApplicationPause(true);
  engine().ApplicationPause(false);
  EXPECT_EQ(Host().attribution().connectCount(), 2);

  auto* later = engine().CreateObject("Tenjin2");
  // The key is set between these two calls, so that it is in place before EndConstruction
  // completes the new object.
  engine().BeginConstruction();
  later->AddComponent<TenjinManager>()->tenjinAndroidKey = "other";
  engine().EndConstruction({later});
  Step();
  // The first wrapper remains the instance and the newcomer's object is gone, yet its arrival
  // caused a connection; the first one's key is not overwritten by "other".
  EXPECT_EQ(TenjinManager::instance, tenjin);
  EXPECT_EQ(engine().Find("Tenjin2"), nullptr);
  EXPECT_EQ(Host().attribution().connectCount(), 3);
  EXPECT_EQ(tenjin->tenjinKey, "attribution-key");

  // Called twice on purpose: the second call must send nothing.
  tenjin->CallSessionEvent();
  tenjin->CallSessionEvent();
  EXPECT_EQ(CallCount("attribution", "SendEvent"), 1u);
}

}  // namespace
