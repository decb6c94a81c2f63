// The returning player's reward in the menu: which panel the time away brings, the videos it
// asks for, the payment, closing, and the stamp kept in the player record.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_manager.h"
#include "core/main_menu.h"
#include "core/player_data_manager.h"
#include "core/serialization_manager.h"
#include "core/welcomebackreward.h"
#include "engine/core/engine.h"
#include "engine/core/local_clock.h"
#include "engine/core/log.h"
#include "engine/sdk/ad_playback.h"
#include "engine/sdk/mediation_sdk.h"
#include "engine/sdk/mobile_ads.h"
#include "engine/sdk/sdk_host.h"
#include "support/game_scene_test.h"

using namespace game;
using engine::LocalClock;

namespace {

// 2025-03-12 23:30 local time, two hours east of UTC.
constexpr int64_t kNow = 638'774'190'000'000'000;
// The stamp keeps UTC ticks while kNow counts local ones, so a stamp made at kNow holds kNow -
// kOffset, which is 21:30.
constexpr int64_t kOffset = 2 * LocalClock::kTicksPerHour;
constexpr int64_t kMinute = LocalClock::kTicksPerMinute;

// The menu weighs the stamp while it boots, so a test seeds the record first and calls BootMenu
// after it. Record, clock and engine are separate: a test can restart the engine and still find
// the saved record and the fixed time.
class WelcomeBackTest : public testing_support::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // Stepping frames does not move this clock; it changes when a test calls Advance or SetFixed.
    // That is what lets the tests compare stamps to the exact tick after many frames.
    LocalClock::SetFixed(kNow, kOffset);
  }
  // A returning player (quality already chosen, so no first-run panel) last seen `stamp`.
  static void SeedPlayer(const std::string& stamp) {
    PlayerData record;
    record.selectedQualitySettings = 3;
    record.qualityPnlDisplayed = true;
    record.utcforwelcomebackreward = stamp;
    // ASSERT leaves just this helper when the save fails; the calling test carries on.
    ASSERT_TRUE(SerializationManager::Save(record, PlayerData::kKey));
  }
  // Builds the stamp of a moment `ticks` before kNow: Away(4 * kMinute) is 23:26 local time.
  static std::string Away(int64_t ticks) { return LocalClock::ToBinaryText(kNow - ticks); }
  Welcomebackreward& Reward() { return *Welcomebackreward::instance; }
  // Asks for activity in the hierarchy, so a panel whose parent is hidden counts as not shown.
  bool PanelShown() const { return Welcomebackreward::instance->welcomeBacPanel.panel->activeInHierarchy(); }
  std::string Drawn(const UiLabel& label) { return testing_support::DrawnText(engine(), label); }
  int Count(const std::string& event) const {
    const auto& events = GameManager::instance->sentEvents;
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
  // Presses the watch button and steps until the scripted video has answered.
  void WatchOneVideo() {
    // The count is compared with its value before the press, so the helper works for the first
    // video and for later ones. It relies on totalAdWatched staying raised after the video that
    // pays. A failing video does not raise it, so this helper cannot be used for one.
    const int before = Reward().totalAdWatched;
    ASSERT_TRUE(FingerPress(*Reward().watchButton));
    ASSERT_TRUE(StepUntil([&] { return Reward().totalAdWatched > before; }, 10 * 60));
  }
};

// The limits are inclusive at the lower end. Under 5 minutes brings nothing and keeps the stamp, 5
// minutes up to one tick short of 6 hours brings $300 for one video, and 6 hours or more brings
// $1500 for two. An empty, unreadable or future stamp brings no panel and is replaced, so the next
// start has a usable time to measure from.
TEST_F(WelcomeBackTest, TheTimeAwayPicksThePanelAndAnUnusableStampIsReplacedByNow) {
  // The heading decides two expectations at once: nullptr means that no panel is up and that
  // welcomeBackRewardDisplayed stays false.
  struct Case {
    const char* what;
    std::string stamp;
    const char* heading;  // nullptr: no panel
    const char* amount;
    const char* videos;
    bool stampReplaced;
  };
  // "-1" is a readable number, but its low 62 bits are all ones, about 4.6e18 ticks, while the
  // calendar ends near 3.16e18. The cases ending in "- 1" lie a single tick below a limit, to pin
  // which side the limit belongs to.
  const Case cases[] = {
      {"a new player", "", nullptr, "", "", true},
      {"not a number", "yesterday", nullptr, "", "", true},
      {"a number past the last date", "-1", nullptr, "", "", true},
      {"in the future", LocalClock::ToBinaryText(kNow + 3 * kMinute), nullptr, "", "", true},
      {"4 minutes", Away(4 * kMinute), nullptr, "", "", false},
      {"just short of 5 minutes", Away(5 * kMinute - 1), nullptr, "", "", false},
      {"5 minutes", Away(5 * kMinute), "Welcome Back", "$300", "1", true},
      {"just short of 6 hours", Away(360 * kMinute - 1), "Welcome Back", "$300", "1", true},
      {"6 hours", Away(360 * kMinute), "Offline Reward", "$1500", "2", true},
      {"three days", Away(3 * 24 * 60 * kMinute), "Offline Reward", "$1500", "2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh engine for each case keeps the displayed flag and the menu objects of the previous
    // case out of this one.
    StartEngine(LARKFIELD_DATA_DIR);
    SeedPlayer(c.stamp);
    // The capture has to be open before the boot, because the time difference is logged while the
    // menu starts.
    engine::LogCapture log;
    BootMenu();
    EXPECT_EQ(PanelShown(), c.heading != nullptr);
    if (c.heading) {
      EXPECT_EQ(Drawn(Reward().welcomeBackPanelHeading), c.heading);
      EXPECT_EQ(Drawn(Reward().welcomeBackPanelRewardQuantity), c.amount);
      EXPECT_EQ(Drawn(Reward().adtoWatchQuantity), c.videos);
      EXPECT_TRUE(log.Contains("Time diffrence in Hours:"));
    }
    // A kept stamp must come back as the very text that was seeded, and a replaced one as the
    // fixed time.
    EXPECT_EQ(CurrentPlayer()->utcforwelcomebackreward, c.stampReplaced ? LocalClock::ToBinaryText(kNow) : c.stamp);
    EXPECT_EQ(GameManager::instance->welcomeBackRewardDisplayed, c.heading != nullptr);
  }
}

// Four minutes is short of the limit, so the stamp stays. Two minutes later the gap is 4 + 2 = 6
// minutes and the panel comes. Had the first start written its own time, the second would measure
// 2 minutes and show nothing.
TEST_F(WelcomeBackTest, FourMinutesAwayKeepsTheOldStampSoAStartTwoMinutesLaterWelcomesThePlayerBack) {
  SeedPlayer(Away(4 * kMinute));
  BootMenu();
  EXPECT_FALSE(PanelShown());
  // The app is killed: nothing is written, and the next start finds the same record.
  LocalClock::SetFixed(kNow + 2 * kMinute, kOffset);
  StartEngine(LARKFIELD_DATA_DIR);
  BootMenu();
  ASSERT_TRUE(PanelShown());
  EXPECT_EQ(Drawn(Reward().welcomeBackPanelHeading), "Welcome Back");
}

// Exactly 6 hours away asks for two videos. The first lowers the drawn count from 2 to 1 and pays
// nothing; the second pays the whole $1500 in one sum.
TEST_F(WelcomeBackTest, TwoVideosCountDownThenPayCloseTheWindowAndTellThePlayer) {
  SeedPlayer(Away(6 * 60 * kMinute));
  BootMenu();
  ASSERT_TRUE(PanelShown());
  // Read after the boot, so the later checks measure the change and do not depend on the starting
  // cash.
  const int cash = CurrentPlayer()->playerCash;
  WatchOneVideo();
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(Drawn(Reward().adtoWatchQuantity), "1");
  EXPECT_EQ(CurrentPlayer()->playerCash, cash);

  // Moves the clock between the videos, so the stamp checked below can be told from one written at
  // the boot: it must be kNow plus one minute.
  LocalClock::Advance(kMinute);
  WatchOneVideo();
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(CurrentPlayer()->playerCash, cash + 1500);
  EXPECT_EQ(testing_support::DrawnText(engine(), MainMenu::instance->CashText), std::to_string(cash + 1500));
  EXPECT_NE(Drawn(MainMenu::instance->rvResponseContianer), "") << "the facade's success text";
  EXPECT_EQ(CurrentPlayer()->utcforwelcomebackreward, LocalClock::ToBinaryText(kNow + kMinute));
  // One event is sent per press of the watch button, under the offline name for this panel; the
  // count under the other name stays at zero.
  EXPECT_EQ(Count("watchadclickoffine"), 2);
  EXPECT_EQ(Count("watchadclickwelcome"), 0);
  // The message goes away after about two seconds of stepped frames. The fixed clock stands still
  // meanwhile, so the delay does not depend on it.
  StepSeconds(2.05);
  EXPECT_EQ(Drawn(MainMenu::instance->rvResponseContianer), "");
}

// Ten minutes away brings the $300 panel. Its close button is hidden at first, and a press on it
// stores the time of closing but adds no cash.
TEST_F(WelcomeBackTest, TheCloseButtonComesAfterTwoSecondsAndClosingPaysNothing) {
  SeedPlayer(Away(10 * kMinute));
  BootMenu();
  ASSERT_TRUE(PanelShown());
  EXPECT_FALSE(Reward().closebutton->activeInHierarchy());
  StepSeconds(2.05);
  const int cash = CurrentPlayer()->playerCash;
  // Three minutes pass before the press, so the stamp shows the moment of closing and not that of
  // the boot.
  LocalClock::Advance(3 * kMinute);
  ASSERT_TRUE(FingerPress(*Reward().closebutton));
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(CurrentPlayer()->playerCash, cash);
  EXPECT_EQ(CurrentPlayer()->utcforwelcomebackreward, LocalClock::ToBinaryText(kNow + 3 * kMinute));
  // A video ending after the panel closed pays nothing.
  Reward().OnWatchSuccessRV("Reward Granted");
  EXPECT_EQ(CurrentPlayer()->playerCash, cash);
}

// The 10 minutes of play exceed the 5-minute limit, so the time since closing would be enough for
// a panel on a fresh start. Back in the menu of the same run none appears, and the stamp has moved
// to the moment of leaving the game.
TEST_F(WelcomeBackTest, PlayingDoesNotCountAsTimeAwayAndOnePanelIsShownPerRun) {
  SeedPlayer(Away(20 * kMinute));
  BootMenu();
  ASSERT_TRUE(PanelShown());
  // The close button needs its two seconds to appear before it can be pressed.
  StepSeconds(2.05);
  ASSERT_TRUE(FingerPress(*Reward().closebutton));
  EnterGame();
  StepUntilStarted();
  LocalClock::Advance(10 * kMinute);
  TouchUi("Home");
  // Waits until the menu scene is active, the data is loaded and the loading panel is gone.
  // Checked sooner, a missing panel would prove nothing, because the menu might not have decided
  // yet.
  ASSERT_TRUE(StepUntil([&] { return engine().activeSceneIndex() == 0 && MainMenu::instance && GameManager::instance->isDataLoaded && !GameManager::instance->loadingPanelActive; }, 10 * 60));
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(CurrentPlayer()->utcforwelcomebackreward, LocalClock::ToBinaryText(kNow + 10 * kMinute)) << "the save on leaving";
}

// Two minutes away leaves the old stamp in place at the boot, so the time found on disk must come
// from the pause.
TEST_F(WelcomeBackTest, SendingTheMenuToTheBackgroundStoresTheTimeOnDisk) {
  SeedPlayer(Away(2 * kMinute));
  BootMenu();
  LocalClock::Advance(kMinute);
  engine().ApplicationPause(true);
  // Reads the file itself, not the player in memory, and polls because the write may finish after
  // the pause call returns. The check on `saved` covers a load that gives no record.
  ASSERT_TRUE(StepUntil([&] {
    const auto saved = SerializationManager::LoadFile<PlayerData>(PlayerData::kKey);
    return saved && saved->utcforwelcomebackreward == LocalClock::ToBinaryText(kNow + kMinute);
  }));
}

TEST_F(WelcomeBackTest, AFailedVideoTellsThePlayerKeepsThePanelAndTheCountGoesOnAfterIt) {
  SeedPlayer(Away(7 * 60 * kMinute));
  BootMenu();
  ASSERT_TRUE(PanelShown());
  const int cash = CurrentPlayer()->playerCash;
  WatchOneVideo();
  ASSERT_EQ(Drawn(Reward().adtoWatchQuantity), "1");
  engine::sdk::ShowOutcome fails;
  fails.failToShow = engine::sdk::AdError{-24, "not ready"};
  auto& host = engine::sdk::SdkHost::Get();
  // Both scripts are filled, four deep, so the press fails whichever of the two is asked and also
  // when a show is tried again.
  for (int i = 0; i < 4; ++i) {
    host.mobileAds().script.rewardedShows.push_back(fails);
    host.mediation().script.rewardedShows.push_back(fails);
  }
  ASSERT_TRUE(FingerPress(*Reward().watchButton));
  ASSERT_TRUE(StepUntil([&] { return Drawn(MainMenu::instance->rvResponseContianer) != ""; }, 10 * 60));
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(Drawn(Reward().adtoWatchQuantity), "1");
  EXPECT_EQ(CurrentPlayer()->playerCash, cash);
  // The event counts presses, not finished videos: one for the video that worked and one for the
  // failure.
  EXPECT_EQ(Count("watchadclickoffine"), 2);
  // Failures that were not used up would otherwise answer the next video.
  host.mobileAds().script.rewardedShows.clear();
  host.mediation().script.rewardedShows.clear();
  StepSeconds(2.1);
  // The count stood at 1 through the failure, so a single further video completes the two and
  // pays.
  WatchOneVideo();
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(CurrentPlayer()->playerCash, cash + 1500);
}

// The top two bits of the number hold the kind of time and the low 62 bits the ticks. A local
// stamp has the top bit set, which makes the signed text negative.
TEST(BinaryDate, LocalTimesRoundTripThroughTheNegativeLocalKindForm) {
  LocalClock::SetFixed(kNow, kOffset);
  const std::string text = LocalClock::ToBinaryText(kNow);
  EXPECT_EQ(text.front(), '-') << "the local kind sets the top bit";
  // UTC ticks in the low 62 bits: two hours earlier than the local time.
  const uint64_t bits = static_cast<uint64_t>(std::stoll(text));
  // The mask drops the two kind bits; what remains is the UTC time, 21:30 for a local 23:30.
  EXPECT_EQ(static_cast<int64_t>(bits & 0x3FFF'FFFF'FFFF'FFFFull), kNow - kOffset);
  EXPECT_EQ(LocalClock::FromBinaryText(text), kNow);
  // A UTC-kind and an unspecified stamp read as local time too.
  EXPECT_EQ(LocalClock::FromBinaryText(std::to_string(static_cast<int64_t>(0x4000'0000'0000'0000ull | uint64_t(kNow - kOffset)))), kNow);
  // A number with no kind bits is taken as local ticks already, so the two hours are not added.
  EXPECT_EQ(LocalClock::FromBinaryText(std::to_string(kNow)), kNow);
  // Refused are an empty text, a leading space, a trailing letter, a number too large for 64 bits,
  // and the tick just past the end of the year 9999.
  for (const char* bad : {"", " 1", "12a", "99999999999999999999", "3155378976000000000"})
    EXPECT_EQ(LocalClock::FromBinaryText(bad), std::nullopt) << bad;
  // This test has no fixture, so it hands the fixed clock back itself.
  LocalClock::Release();
}

}  // namespace
