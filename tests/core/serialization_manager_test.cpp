// The save store: paths of current and legacy files, damaged files, and writes that fail part-way.
#include "core/serialization_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/background_writer.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "core/player_data.h"
#include "engine/serialization/nrbf_writer.h"
#include "engine/serialization/sample_records.h"
#include "support/engine_test.h"

namespace {

using game::SerializationManager;
namespace fs = std::filesystem;

struct Pose {
  static constexpr const char* kClassName = "Pose";
  engine::Vec3 position{0, 0, 0};
  engine::Quat rotation{1, 0, 0, 0};
  template <class V>
  void Describe(V& v) {
    v("position", position);
    v("rotation", rotation);
  }
};

class SerializationManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Paths::SetPersistentDataPath(P()); }
  void TearDown() override {
    engine::BackgroundWriter::WaitAll();
    engine::files::SetWriteFaultForTesting(nullptr);
  }
  // Waits until the background writer has put every queued save on disk.
  static void Landed() { engine::BackgroundWriter::WaitAll(); }
  // Temporary files left beside the save files.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(P() + "/Larkfield", ec))
      if (e.path().string().find(".tmp") != std::string::npos) names.push_back(e.path().filename().string());
    return names;
  }
  std::string P() const { return temp_.path() + "/data"; }
  std::string Current(const std::string& key) const { return P() + "/Larkfield/" + key + ".meta"; }
  static void Put(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  testing_support::TempDir temp_;
};

TEST_F(SerializationManagerTest, FirstSaveCreatesTheFolderAndASecondReplacesTheFile) {
  ASSERT_FALSE(fs::exists(P() + "/Larkfield"));
  sample::Everything e = sample::Filled();
  ASSERT_TRUE(SerializationManager::Save(e, "_gameData"));
  Landed();
  EXPECT_TRUE(fs::is_regular_file(Current("_gameData")));
  e.i = 99;
  ASSERT_TRUE(SerializationManager::Save(e, "_gameData"));
  EXPECT_EQ(SerializationManager::LoadFile<sample::Everything>("_gameData")->i, 99) << "a queued save reads back at once";
  Landed();
  EXPECT_EQ(SerializationManager::LoadFile<sample::Everything>("_gameData")->i, 99);
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(SerializationManagerTest, NothingSavedReadsAsNothingWithoutALogLine) {
  engine::LogCapture log;
  EXPECT_FALSE(SerializationManager::LoadFile<sample::Everything>("Player"));
  fs::create_directories(P() + "/Larkfield");
  EXPECT_FALSE(SerializationManager::LoadFile<sample::Everything>("Player"));
  EXPECT_FALSE(SerializationManager::Load<sample::Everything>("Player"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SerializationManagerTest, LegacyOperationsUseThePathWithoutASeparator) {
  const sample::Everything e = sample::Filled();
  ASSERT_TRUE(SerializationManager::Save(e, "Player"));
  EXPECT_FALSE(SerializationManager::IsFileSaved("Player"));
  EXPECT_FALSE(SerializationManager::Load<sample::Everything>("Player"));

  Put(P() + "Player.meta", engine::serialization::BinaryFormatter::Serialize(e));
  EXPECT_TRUE(SerializationManager::IsFileSaved("Player"));
  EXPECT_EQ(SerializationManager::Load<sample::Everything>("Player"), e);
  SerializationManager::DeleteFile("Player");
  EXPECT_FALSE(fs::exists(P() + "Player.meta"));
  Landed();
  EXPECT_TRUE(fs::exists(Current("Player")));  // the current file is never touched
  SerializationManager::DeleteFile("Player");   // nothing left to delete: no effect
}

// A data folder given with trailing separators names the same folder, so the legacy files stay
// where an older version left them.
TEST_F(SerializationManagerTest, TrailingSeparatorsOfTheDataFolderDoNotMoveTheLegacyFiles) {
  for (const char* tail : {"/", "//"}) {
    SCOPED_TRACE(tail);
    engine::Paths::SetPersistentDataPath(P() + tail);
    EXPECT_EQ(SerializationManager::LegacyFilePath("Player"), P() + "Player.meta");
    EXPECT_EQ(SerializationManager::CurrentFilePath("Player"), Current("Player"));
  }
}

TEST_F(SerializationManagerTest, VectorsAndRotationsKeepTheirValues) {
  Pose pose;
  pose.position = {0, 1.5f, -2};
  pose.rotation.x = 0, pose.rotation.y = 0, pose.rotation.z = 0, pose.rotation.w = 1;
  ASSERT_TRUE(SerializationManager::Save(pose, "Pose"));
  const auto read = SerializationManager::LoadFile<Pose>("Pose");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->position, engine::Vec3(0, 1.5f, -2));
  EXPECT_EQ(read->rotation.x, 0);
  EXPECT_EQ(read->rotation.w, 1);
}

TEST_F(SerializationManagerTest, LocalizationIsAPlainString) {
  ASSERT_TRUE(SerializationManager::SaveString("key\tEnglish", "Localization"));
  Landed();
  EXPECT_EQ(engine::serialization::BinaryFormatter::DeserializeString(*engine::files::ReadAll(Current("Localization"))),
            "key\tEnglish");
}

std::string WithReferenceTo(int32_t id) {
  using namespace engine::serialization;
  NrbfWriter w;
  w.Header(1);
  w.Library(2, kGameLibrary);
  const MemberInfo members[] = {{"s", {.binaryType = BinaryType::String}}};
  w.ClassWithTypes(1, "Everything", members, 2);
  w.Reference(id);
  w.MessageEnd();
  return w.Take();
}

std::string WithStringLength(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4) {
  std::string s = WithReferenceTo(3);
  const size_t at = s.size() - 6;  // replaces the reference with a string object
  s.resize(at);
  s += std::string("\x06\x03\x00\x00\x00", 5) + std::string{char(b0), char(b1), char(b2), char(b3), char(b4)} + "\x0b";
  return s;
}

TEST_F(SerializationManagerTest, DamagedFilesReadAsNothingWithOneLogLine) {
  const std::string good = engine::serialization::BinaryFormatter::Serialize(sample::Filled());
  const size_t count = good.find("Everything") + 10;  // the root class's member count
  ASSERT_EQ(good.substr(count, 4), std::string("\x11\0\0\0", 4));
  struct Case {
    std::string name, bytes;
  };
  std::vector<Case> cases = {
      {"empty", ""},
      {"not a stream", "just some text"},
      {"wrong root class", engine::serialization::BinaryFormatter::Serialize(Pose{})},
      {"plain string", engine::serialization::BinaryFormatter::SerializeString("hello")},
      {"bad reference", WithReferenceTo(99)},
      {"huge string length", WithStringLength(0xff, 0xff, 0xff, 0xff, 0x07)},
      {"string length of six groups", WithStringLength(0xff, 0xff, 0xff, 0xff, 0xff)},
      {"huge member count", good.substr(0, count) + std::string("\xff\xff\xff\x7f", 4) + good.substr(count + 4)},
  };
  // Every cut is checked in memory by the serializer's own tests; here a spread of them.
  for (size_t cut : {size_t{1}, size_t{16}, size_t{17}, count, good.size() / 2, good.size() - 1}) {
    cases.push_back({"cut at " + std::to_string(cut), good.substr(0, cut)});
  }

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put(Current("_gameData"), c.bytes);
    engine::LogCapture log;
    EXPECT_FALSE(SerializationManager::LoadFile<sample::Everything>("_gameData"));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "Failed to load Data");
    EXPECT_EQ(log.Lines()[0].level, spdlog::level::err);
    EXPECT_EQ(log.Lines()[1].text.rfind("Could not read " + Current("_gameData") + ": ", 0), 0u) << log.Lines()[1].text;
  }
}

TEST_F(SerializationManagerTest, ADamagedFileIsKeptAsideBeforeTheNextSave) {
  Put(Current("Player"), "damaged bytes");
  EXPECT_FALSE(SerializationManager::LoadFile<sample::Everything>("Player"));
  ASSERT_TRUE(SerializationManager::Save(sample::Filled(), "Player"));
  Landed();
  EXPECT_EQ(engine::files::ReadAll(Current("Player") + ".damaged"), "damaged bytes");
  EXPECT_EQ(SerializationManager::LoadFile<sample::Everything>("Player"), sample::Filled());
  ASSERT_TRUE(SerializationManager::Save(sample::Everything{}, "Player"));
  Landed();
  EXPECT_EQ(engine::files::ReadAll(Current("Player") + ".damaged"), "damaged bytes");
}

TEST_F(SerializationManagerTest, AFailedWriteLeavesThePreviousFileWhole) {
  ASSERT_TRUE(SerializationManager::Save(sample::Filled(), "PurchasedItems"));
  Landed();
  for (const char* stage : {"open", "write", "flush", "rename"}) {
    SCOPED_TRACE(stage);
    engine::files::SetWriteFaultForTesting([stage](std::string_view s) { return s == stage; });
    engine::LogCapture log;
    const uint64_t failures = engine::BackgroundWriter::FailureCount();
    SerializationManager::Save(sample::Everything{}, "PurchasedItems");
    Landed();
    EXPECT_EQ(log.Count("Could not write " + Current("PurchasedItems")), 1);
    EXPECT_EQ(engine::BackgroundWriter::FailureCount(), failures + 1);
    engine::files::SetWriteFaultForTesting(nullptr);
    EXPECT_EQ(SerializationManager::LoadFile<sample::Everything>("PurchasedItems"), sample::Filled());
    EXPECT_TRUE(Leftovers().empty());
  }
}

// Writes of one key still queued are coalesced: whatever the timing, the file ends with the latest
// bytes, and a read in between never sees an older record than the last one saved.
TEST_F(SerializationManagerTest, QueuedSavesOfOneKeyEndWithTheLatestRecord) {
  sample::Everything e = sample::Filled();
  for (int i = 0; i < 200; ++i) {
    e.i = i;
    SerializationManager::Save(e, "_BankLockerData");
    ASSERT_EQ(SerializationManager::LoadFile<sample::Everything>("_BankLockerData")->i, i);
  }
  Landed();
  EXPECT_EQ(SerializationManager::LoadFile<sample::Everything>("_BankLockerData")->i, 199);
  EXPECT_TRUE(Leftovers().empty());
}

// The writer renames the new file into place and then syncs the folder, so the rename itself
// survives a power cut; a file another process left under the old fixed temporary name is not
// taken over.
TEST_F(SerializationManagerTest, EachWriteUsesItsOwnTemporaryFileAndSyncsTheFolderAfterTheRename) {
  Put(Current("Player") + ".tmp", "another process's half-written file");
  std::vector<std::string> stages;
  std::mutex m;
  engine::files::SetWriteFaultForTesting([&](std::string_view s) {
    std::lock_guard lock(m);
    stages.emplace_back(s);
    return false;
  });
  SerializationManager::Save(sample::Filled(), "Player");
  Landed();
  engine::files::SetWriteFaultForTesting(nullptr);
  const std::vector<std::string> expected = {"open", "write", "flush", "rename", "sync folder"};
  EXPECT_EQ(stages, expected);
  EXPECT_EQ(engine::files::ReadAll(Current("Player") + ".tmp"), "another process's half-written file");
  EXPECT_EQ(SerializationManager::LoadFile<sample::Everything>("Player"), sample::Filled());
}

}  // namespace

namespace {
// A player record of an older version, with fewer members (playerRewardGivenState not among them).
struct OlderPlayerData {
  static constexpr const char* kClassName = "PlayerData";
  std::string playerName = "Old";
  int playerCash = 1234;
  template <class V>
  void Describe(V& v) {
    v("playerName", playerName);
    v("playerCash", playerCash);
  }
};
}  // namespace

// An older record lacks members: they read as zero (so the old-save conversion sees
// playerRewardGivenState 0), the file is logged with the names, and a copy is kept before the
// next save replaces it. A flipped bit in a member name reads the same way.
TEST_F(SerializationManagerTest, ARecordWhoseMembersDifferIsReadByNameLoggedAndKeptAside) {
  std::string flipped = engine::serialization::BinaryFormatter::Serialize(game::PlayerData{});
  const size_t at = flipped.find("playerCash");
  ASSERT_NE(at, std::string::npos);
  flipped[at + 6] = 'B';  // "playerBash"
  struct Case {
    const char* name;
    std::string bytes;
    const char* logged;
    int cash;
    const char* kept;  // the second incident on the file keeps its own copy
  };
  const Case cases[] = {
      {"older version", engine::serialization::BinaryFormatter::Serialize(OlderPlayerData{}),
       "PlayerData: missing playerBlitz, playerXP", 1234, ".mismatched"},
      {"flipped name", flipped, "PlayerData: unknown playerBash; missing playerCash", 0, ".mismatched-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(Current(game::PlayerData::kKey), c.bytes);
    engine::LogCapture log;
    const auto read = SerializationManager::LoadFile<game::PlayerData>(game::PlayerData::kKey);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->playerCash, c.cash);
    EXPECT_EQ(read->playerRewardGivenState, c.cash == 0 ? 1 : 0);
    EXPECT_TRUE(log.Contains(Current(game::PlayerData::kKey) + " does not match its record")) << log.Lines().at(0).text;
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_FALSE(log.Contains("Failed to load Data"));

    SerializationManager::Save(*read, game::PlayerData::kKey);
    Landed();
    EXPECT_EQ(engine::files::ReadAll(Current(game::PlayerData::kKey) + c.kept), c.bytes) << "the original is kept";
    EXPECT_EQ(SerializationManager::LoadFile<game::PlayerData>(game::PlayerData::kKey)->playerCash, c.cash);
  }
}

// Each incident on the same file keeps its own copy, numbered after the first, whatever set it
// aside; the copies are never overwritten.
TEST_F(SerializationManagerTest, EveryIncidentOnAFileKeepsItsOwnNumberedCopy) {
  struct Incident {
    std::string bytes;
    const char* kept;
  };
  const Incident incidents[] = {
      {"damaged once", ".damaged"},
      {"damaged twice", ".damaged-2"},
      {engine::serialization::BinaryFormatter::Serialize(OlderPlayerData{}), ".mismatched"},
      {"damaged thrice", ".damaged-3"},
  };
  for (const Incident& i : incidents) {
    Put(Current(game::PlayerData::kKey), i.bytes);
    SerializationManager::LoadFile<game::PlayerData>(game::PlayerData::kKey);
    ASSERT_TRUE(SerializationManager::Save(game::PlayerData{}, game::PlayerData::kKey));
    Landed();
  }
  for (const Incident& i : incidents)
    EXPECT_EQ(engine::files::ReadAll(Current(game::PlayerData::kKey) + i.kept), i.bytes) << i.kept;
  EXPECT_FALSE(engine::files::Exists(Current(game::PlayerData::kKey) + ".damaged-4"));
}
