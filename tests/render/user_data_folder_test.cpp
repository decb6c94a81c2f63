// The per-user data folder the game saves in when no --data-dir is given.
#include "engine/render/user_data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/engine_test.h"

TEST(UserDataFolder, IsThePlayersOwnDataFolderWithoutATrailingSeparator) {
  testing_support::TempDir home;
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  const std::string folder = engine::UserDataFolder();
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");

  EXPECT_EQ(folder, home.path() + "/Larkfield/Larkfield");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(folder.find(std::filesystem::temp_directory_path().string() + "/larkfield-data"), std::string::npos);
}
