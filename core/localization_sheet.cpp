// Reading the localization sheet, row by row.
#include "core/localization_sheet.h"

#include <cstdint>

namespace game {

namespace {

// Turns tab-separated text into a list of languages and a map from key to texts. Parse checks the
// bytes, splits rows and then cells; the header row names the languages, and a row's first cell is
// both its key and its text in the first language. Split returns views into its input, which must
// outlive them, and yields at least one part, so cells[0] exists even for an empty row.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

bool IsText(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (c == 0) return false;
    // The lead byte gives the sequence length: 0xC3 starts two bytes, 0xE2 three. A stray
    // continuation byte gives 0 and is refused.
    const size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<uint8_t>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

std::string WithoutMarks(std::string_view cell) {
  std::string name(cell);
  const std::string mark = LocalizationSheet::kRightToLeftMark;
  // Searches again from the same position, as the erase may have moved another mark there.
  for (size_t at = name.find(mark); at != std::string::npos; at = name.find(mark, at)) name.erase(at, mark.size());
  return name;
}

}  // namespace

std::string LocalizationSheet::KeyOf(std::string_view text) {
  std::string key(text);
  // Folds ASCII letters only; the bytes of other scripts stay unchanged.
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

std::optional<LocalizationSheet> LocalizationSheet::Parse(std::string_view text) {
  if (!IsText(text)) return std::nullopt;
  std::vector<std::string_view> rows = Split(text, '\n');
  for (std::string_view& row : rows)
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
  if (rows.size() < 2 || rows[0].empty()) return std::nullopt;

  LocalizationSheet sheet;
  for (std::string_view cell : Split(rows[0], '\t')) {
    std::string name = WithoutMarks(cell);
    if (cell.find(kRightToLeftMark) != std::string_view::npos) sheet.arabicStyleLanguages.push_back(name);
    sheet.languages.push_back(std::move(name));
  }
  for (size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string_view> cells = Split(rows[r], '\t');
    auto [entry, added] = sheet.localizedTexts.try_emplace(KeyOf(cells[0]));
    if (!added) continue;  // the first row of a key wins
    // Short rows are padded with empty texts and surplus cells dropped, so an entry has one text
    // per language.
    for (size_t j = 0; j < sheet.languages.size(); ++j)
      entry->second.texts.emplace_back(j < cells.size() ? cells[j] : std::string_view{});
  }
  return sheet;
}

}  // namespace game
