// LocalizationSheet: the tab-separated table of the game's texts: a header row of language names,
// then one row per text, keyed by its first cell lower-cased.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct LocalizedTexts {
  std::vector<std::string> texts;  // one per language, in column order
};

struct LocalizationSheet {
  static constexpr const char* kRightToLeftMark = " -1";

  std::vector<std::string> languages;             // header cells, right-to-left marks removed
  std::vector<std::string> arabicStyleLanguages;  // the right-to-left ones among them
  std::map<std::string, LocalizedTexts> localizedTexts;

  // nullopt when the text is not a sheet: fewer than two rows, an empty header, or bytes that are
  // not text (NUL, broken UTF-8). A "\r" before a row's "\n" is dropped, so either line end reads.
  static std::optional<LocalizationSheet> Parse(std::string_view text);
  static std::string KeyOf(std::string_view text);  // lower-cased, the way rows are keyed
};

}  // namespace game
