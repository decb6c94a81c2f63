// The per-user data folder the game saves in when no --data-dir is given.
#include "engine/render/user_data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/log.h"
#include "support/engine_test.h"

namespace {

// Sets (or, with nullopt, removes) an environment variable for one test and puts it back after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied into a string at once, because the pointer from getenv may not survive the setenv
    // below. An empty old value is kept apart from an unset one.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // The pointer is kept, not the characters, so the name must outlive the object; the tests pass
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(UserDataFolder, FollowsAnAbsoluteXdgDataHomeAndOtherwiseTheHomeFolder) {
  testing_support::TempDir xdg, home;
  const std::string underHome = home.path() + "/.local/share/Larkfield/Larkfield";
  struct Case {
    const char* what;
    std::optional<std::string> xdgDataHome;
    std::string folder;
  } const cases[] = {
      {"absolute", xdg.path(), xdg.path() + "/Larkfield/Larkfield"},
      {"empty means unset", "", underHome},
      {"relative is ignored", "relative/data", underHome},
      {"unset", std::nullopt, underHome},
  };
  // HOME points into a temporary folder for all cases, so the test creates nothing in the real
  // one.
  ScopedEnv homeVar("HOME", home.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew on each pass and undone at its end, before the next case sets its own value.
    ScopedEnv xdgVar("XDG_DATA_HOME", c.xdgDataHome);
    const std::string folder = engine::UserDataFolder();
    EXPECT_EQ(folder, c.folder);
    // The temporary folders start without this path, so the call itself must have created it.
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    const char* after = std::getenv("XDG_DATA_HOME");
    EXPECT_EQ(after ? std::optional<std::string>(after) : std::nullopt, c.xdgDataHome) << "left as it was";
  }
}

TEST(UserDataFolder, IsEmptyAndSaysSoWhenNoFolderCanBeFound) {
  // With HOME removed and the other variable empty, neither place is left to build a path from.
  ScopedEnv homeVar("HOME", std::nullopt), xdgVar("XDG_DATA_HOME", "");
  engine::LogCapture log;
  EXPECT_EQ(engine::UserDataFolder(), "");
  EXPECT_TRUE(log.Contains("no per-user data folder"));
}

}  // namespace
