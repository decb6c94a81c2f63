// Transforms, random numbers, preferences and files.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "support/engine_test.h"

using engine::Vec3;
using testing_support::EngineTest;

namespace {

// Checks the transform, random number, preference and file services through the engine fixture.
// The transform and random tests compare results with hand-worked poses or with a second run from
// the same seed. The preference test goes through the disk: values are set, a frame step flushes
// them, and a newly started engine must read them back. The file test makes one stage of a write
// fail at a time and looks at what is left on disk. Seeds and the write fault hook are shared by
// the whole process, so the tests set or clear them explicitly.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST_F(EngineTest, ReparentingKeepsOrResetsTheWorldPose) {
  auto* parent = engine().CreateObject("parent");
  parent->transform().localPosition = {5, 0, 0};
  parent->transform().SetEulerAngles({0, 90, 0});
  auto* child = engine().CreateObject("child");
  child->transform().localPosition = {1, 2, 3};

  // True keeps the world pose, so the local values are recomputed to cancel the parent's offset
  // and turn.
  child->transform().SetParent(&parent->transform(), true);
  ExpectNear(child->transform().position(), {1, 2, 3});
  ExpectNear(child->transform().forward(), {0, 0, 1});

  // Detaching first leaves the local position equal to the world one, (1, 2, 3), which the next
  // call must then carry over unchanged.
  child->transform().SetParent(nullptr);
  child->transform().SetParent(&parent->transform(), false);
  ExpectNear(child->transform().localPosition, {1, 2, 3});
  // A yaw of 90 turns local z into world +x and local x into world -z, so (1, 2, 3) becomes (3, 2,
  // -1) before the parent's 5 is added on x.
  ExpectNear(child->transform().position(), {5 + 3, 2, -1});
  ExpectNear(child->transform().forward(), {1, 0, 0});

  child->transform().SetParent(&child->transform());  // refused: would make a cycle
  EXPECT_EQ(child->transform().parent(), &parent->transform());
}

TEST_F(EngineTest, EulerAnglesRoundTrip) {
  for (Vec3 e : {Vec3{0, 0, 0}, Vec3{30, 45, 10}, Vec3{350, 120, 0}, Vec3{0, 270, 15}}) {
    const Vec3 back = engine::ToEulerDegrees(engine::EulerDegrees(e));
    const auto q1 = engine::EulerDegrees(e), q2 = engine::EulerDegrees(back);
    // The angles may come back as a different triple for the same turn, so rotations are compared
    // instead. A quaternion and its negation are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1, 1e-4) << e.x << " " << e.y << " " << e.z;
  }
}

TEST_F(EngineTest, RandomRangesAndSeeding) {
  engine::Random::InitState(7);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = engine::Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3) << "the top of an integer range is excluded";
    sawLow |= v == 0;
    const float f = engine::Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    // Unlike the integer range, the float range may return its top.
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawLow);
  // An empty or reversed integer range yields its first argument.
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
  EXPECT_EQ(engine::Random::Range(5, 2), 5);
  engine::Random::InitState(99);
  const int a = engine::Random::Range(0, 1000000);
  engine::Random::InitState(99);
  EXPECT_EQ(engine::Random::Range(0, 1000000), a);
}

// A system's own stream replays the same draws from a seed whatever the rest of the game drew, and
// leaves the game's sequence as it was.
TEST_F(EngineTest, RandomStreamsAreSeparateFromEachOtherAndTheGlobalSource) {
  auto draws = [](auto&& next) {
    std::vector<uint64_t> v;
    for (int i = 0; i < 16; ++i) v.push_back(next());
    return v;
  };
  // Both streams exist before the seeding below, so InitState must also reach streams already
  // made.
  engine::RandomStream a(1), b(2);
  engine::Random::InitState(5);
  const auto fromA = draws([&] { return a.NextBits(); });
  const auto fromB = draws([&] { return b.NextBits(); });
  const auto global = draws([] { return engine::Random::NextBits(); });
  EXPECT_NE(fromA, fromB) << "two ids, two sequences";
  EXPECT_NE(fromA, global);

  // Seeded again, with the global source drawn from in between and a stream made afterwards.
  engine::Random::InitState(5);
  std::vector<uint64_t> againA, againGlobal;
  engine::RandomStream lateA(1);
  for (int i = 0; i < 16; ++i) {
    againGlobal.push_back(engine::Random::NextBits());
    // This extra draw uses up one step of the global sequence, so againGlobal holds every second
    // value: entry 3 is draw 6 of globalAlone.
    engine::Random::Range(0, 7);
    againA.push_back(a.NextBits());
    EXPECT_EQ(lateA.NextBits(), fromA[static_cast<size_t>(i)]) << "a stream made after the seeding, draw " << i;
  }
  EXPECT_EQ(againA, fromA) << "the stream starts again at the seeding and ignores the global draws";
  std::vector<uint64_t> globalAlone;
  engine::Random::InitState(5);
  for (int i = 0; i < 32; ++i) globalAlone.push_back(engine::Random::NextBits());
  for (size_t i = 0; i < againGlobal.size(); ++i)
    EXPECT_EQ(againGlobal[i], globalAlone[2 * i]) << "the global sequence is untouched by the stream, draw " << i;

  engine::Random::InitState(6);
  EXPECT_NE(draws([&] { return a.NextBits(); }), fromA) << "another seed, another sequence";
}

TEST_F(EngineTest, PreferencesPersistByTypeAndSurviveADamagedFile) {
  engine::Prefs::SetInt("Sound", 1);
  engine::Prefs::SetFloat("Sensitivity", 8.5f);
  engine::Prefs::SetString("name", "Lark \"field\"");
  Step();  // flushed at the end of the frame
  StartEngine(LARKFIELD_DATA_DIR);
  EXPECT_EQ(engine::Prefs::GetInt("Sound"), 1);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("Sensitivity", 0), 8.5f);
  EXPECT_EQ(engine::Prefs::GetString("name"), "Lark \"field\"");
  // A type mismatch counts as missing and gives the caller's default.
  EXPECT_EQ(engine::Prefs::GetInt("Sensitivity", -1), -1) << "a float does not read as an int";
  EXPECT_FALSE(engine::Prefs::HasKey("Music"));
  engine::Prefs::DeleteKey("Sound");
  EXPECT_FALSE(engine::Prefs::HasKey("Sound"));

  const std::string file = engine::Prefs::FilePath();
  engine_.reset();  // an engine flushes its preferences when it ends
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // engine starts.
  std::ofstream(file) << "{ not json";
  engine::LogCapture log;
  StartEngine(LARKFIELD_DATA_DIR);
  EXPECT_EQ(log.Count("is damaged"), 1);
  EXPECT_FALSE(engine::Prefs::HasKey("name"));
  EXPECT_TRUE(engine::files::Exists(engine::Prefs::FilePath() + ".damaged")) << "the damaged file is kept aside";
}

TEST_F(EngineTest, AtomicWriteLeavesTheOldFileOnEveryFailure) {
  const std::string path = data_.File("record.meta");
  ASSERT_TRUE(engine::files::WriteAtomic(path, "old"));
  for (const char* stage : {"open", "write", "flush", "rename"}) {
    // Returning true makes the named stage fail. The hook holds a reference to the loop's stage
    // variable, so it must not be called once the loop has ended.
    engine::files::SetWriteFaultForTesting([&](std::string_view s) { return s == stage; });
    engine::LogCapture log;
    EXPECT_FALSE(engine::files::WriteAtomic(path, "new contents")) << stage;
    EXPECT_EQ(log.Count("Could not write"), 1) << stage;
    // A missing file would read as empty here and so fail the comparison with "old".
    EXPECT_EQ(engine::files::ReadAll(path).value_or(""), "old") << stage;
    EXPECT_FALSE(engine::files::Exists(path + ".tmp")) << stage;
  }
  // Clearing the hook lets the next write succeed, which shows the earlier failures left nothing
  // behind that blocks it.
  engine::files::SetWriteFaultForTesting(nullptr);
  EXPECT_TRUE(engine::files::WriteAtomic(path, "new"));
  EXPECT_EQ(engine::files::ReadAll(path).value_or(""), "new");
}

}  // namespace
