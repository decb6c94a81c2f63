// The folders' include direction: a header includes headers of its own folder and of the layers
// below it only, so an edit low down never drags a higher folder into its dependents.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// From the bottom. Folders on one layer do not include each other's headers either. The game's
// .cpp files are the wiring and may include any game folder; engine/render/ is the app's alone.
const std::map<std::string, int> kLayer = {{"engine", 0},   {"core", 1}, {"premises", 2}, {"services", 2},
                                           {"bank", 3},     {"store", 3}, {"staff", 4},    {"ui", 5}};
const std::string kRender = "engine/render";

// Upward includes in a header that are allowed: {header, included header}, each with its reason.
const std::set<std::pair<std::string, std::string>> kAllowedUpward = {
    // The drone's reward box is an ads prop that the crosshair acts on like the premises' objects.
    {"services/moneyboxes.h", "premises/interactable_objects.h"},
};

std::string FolderOf(const std::string& path) {
  if (path.rfind(kRender + "/", 0) == 0) return kRender;
  return path.substr(0, path.find('/'));
}

bool IsHeader(const fs::path& file) { return file.extension() == ".h" || file.extension() == ".hpp"; }

// Why `file` (in `from`) may not include `included` (in `to`); empty when it may.
std::string Break(const std::string& from, const std::string& to, bool header) {
  if (to == kRender) return from == kRender ? "" : "only the app includes engine/render/";
  if (from == kRender || from == to) return "";
  if (from == "engine") return "the engine includes nothing of the game";
  if (!header) return "";
  return kLayer.at(to) < kLayer.at(from) ? "" : "a header includes only lower layers";
}

// Every include under `root` that breaks the direction, as "file: include (reason)".
std::vector<std::string> LayerBreaks(const fs::path& root,
                                     const std::set<std::pair<std::string, std::string>>& allowed) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<std::string> breaks;
  for (const auto& [top, layer] : kLayer) {
    if (!fs::is_directory(root / top)) continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top)) {
      const fs::path& file = entry.path();
      if (!entry.is_regular_file() || (!IsHeader(file) && file.extension() != ".cpp")) continue;
      const std::string name = fs::relative(file, root).generic_string();
      std::ifstream in(file);
      std::string line;
      std::smatch match;
      while (std::getline(in, line)) {
        if (!std::regex_search(line, match, kInclude)) continue;
        const std::string included = match[1];
        const std::string to = FolderOf(included);
        if (to != kRender && !kLayer.contains(to)) continue;  // a library's own folder
        const std::string why = Break(FolderOf(name), to, IsHeader(file));
        if (!why.empty() && !allowed.contains({name, included}))
          breaks.push_back(name + ": " + included + " (" + why + ")");
      }
    }
  }
  return breaks;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (const std::string& line : lines) out << "\n  " << line;
  return out.str();
}

TEST(IncludeLayers, TheSourcesIncludeOnlyDownwardInHeaders) {
  const std::vector<std::string> breaks = LayerBreaks(LARKFIELD_SOURCE_DIR, kAllowedUpward);
  EXPECT_TRUE(breaks.empty()) << "move the shared type down a layer, or include it from the .cpp:" << Lines(breaks);
}

class LayerTree : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("include_layers_" + std::to_string(::getpid()));
    fs::remove_all(root);
  }
  void TearDown() override { fs::remove_all(root); }
  void Write(const std::string& file, const std::string& include) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << "// A file.\n#pragma once\n#include <vector>\n  #  include \"" << include << "\"\n";
  }
  fs::path root;
};

TEST_F(LayerTree, EachBreakIsNamedAndEverythingElsePasses) {
  struct Case {
    const char* file;
    const char* include;
    bool breaks;
  };
  const Case cases[] = {
      {"core/main_menu.h", "ui/ui_label.h", true},            // up a layer
      {"bank/counter.h", "store/shelf.h", true},              // across one layer
      {"premises/door.h", "engine/render/renderer.h", true},  // the window, from game code
      {"bank/teller.cpp", "engine/render/renderer.h", true},
      {"engine/core/scene.cpp", "core/game_data.h", true},  // the engine reaching into the game
      {"ui/hud.h", "core/ui_label.h", false},
      {"ui/hud.h", "ui/hud_part.h", false},
      {"core/startup.cpp", "ui/ui_controller.h", false},  // wiring
      {"engine/render/window.h", "engine/core/math.h", false},
      {"staff/clerk.h", "nlohmann/json.hpp", false},
  };
  for (const Case& c : cases) {
    fs::remove_all(root);
    Write(c.file, c.include);
    EXPECT_EQ(LayerBreaks(root, {}).size(), c.breaks ? 1u : 0u) << c.file << " including " << c.include;
  }
}

TEST_F(LayerTree, AListedExceptionPassesAndOnlyThatOne) {
  Write("core/a.h", "ui/b.h");
  Write("core/c.h", "ui/b.h");
  EXPECT_EQ(LayerBreaks(root, {{"core/a.h", "ui/b.h"}}), (std::vector<std::string>{
                                                              "core/c.h: ui/b.h (a header includes only lower layers)"}));
}

}  // namespace
