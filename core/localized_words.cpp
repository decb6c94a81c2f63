// Finding a written text's translation: whole, by its number pattern, or line by line.
#include "core/localized_words.h"

#include <cctype>
#include <unordered_map>

#include "core/localization_manager.h"
#include "core/localization_sheet.h"

namespace game {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The translation of a row's own key, or "" when it has none. The same words in another letter
// case (language 0, a key written twice) count as none, so the text shows as the game wrote it.
std::string Row(const LocalizationManager& manager, const std::string& key) {
  std::string words = manager.LocalizeText(key);
  if (LocalizationSheet::KeyOf(words) == LocalizationSheet::KeyOf(key)) return "";
  return words;
}

// The texts ComposeText made, kept for the labels that show them; a bounded store, emptied when
// full (a text made again is remembered again).
constexpr size_t kComposedKept = 2048;
std::unordered_map<std::string, ComposedText>& Composed() {
  static std::unordered_map<std::string, ComposedText> made;
  return made;
}

std::string OneLine(const LocalizationManager& manager, const std::string& line, bool madeOnes);
std::string Translated(const LocalizationManager& manager, const std::string& line, bool madeOnes);

// Written all in capitals: two letters at least and no small one (a sign, a button).
bool AllCapitals(const std::string& text) {
  int capitals = 0;
  for (char c : text) {
    if (std::islower(static_cast<unsigned char>(c))) return false;
    if (std::isupper(static_cast<unsigned char>(c))) ++capitals;
  }
  return capitals >= 2;
}

// Capitals of ASCII and of the Latin-1 letters (á, ñ, ü...); other scripts stay as they are.
std::string Capitals(std::string text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 'a' && c <= 'z') text[i] = static_cast<char>(c - 32);
    if (c == 0xC3 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0xA0 && next <= 0xBE && next != 0xB7) text[i + 1] = static_cast<char>(next - 0x20);
      ++i;
    }
  }
  return text;
}

// A text the game writes in capitals keeps them in the translation (one row serves "Deposit" and
// "DEPOSIT").
std::string Core(const LocalizationManager& manager, const std::string& line, bool madeOnes) {
  std::string words = Translated(manager, line, madeOnes);
  return AllCapitals(line) && words != line ? Capitals(std::move(words)) : words;
}

// A word put into a composed text is read as a text of its own, though never as a composed one
// (a word may be the very text it made).
std::string Translated(const LocalizationManager& manager, const std::string& line, bool madeOnes) {
  if (std::string words = Row(manager, line); !words.empty()) return words;
  if (auto it = Composed().find(line); madeOnes && it != Composed().end()) {
    const std::string pattern = Row(manager, it->second.pattern);
    std::vector<std::string> words;
    for (const std::string& word : it->second.values) words.push_back(OneLine(manager, word, false));
    return FillPattern(pattern.empty() ? it->second.pattern : pattern, words);
  }
  const ComposedText composed = PatternOf(line);
  if (composed.values.empty()) return line;
  const std::string pattern = Row(manager, composed.pattern);
  return pattern.empty() ? line : FillPattern(pattern, composed.values);
}

std::string OneLine(const LocalizationManager& manager, const std::string& line, bool madeOnes) {
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return line;
  const size_t last = line.find_last_not_of(' ');
  if (first == 0 && last + 1 == line.size()) return Core(manager, line, madeOnes);
  return line.substr(0, first) + Core(manager, line.substr(first, last + 1 - first), madeOnes) + line.substr(last + 1);
}

}  // namespace

ComposedText PatternOf(const std::string& text) {
  ComposedText out;
  for (size_t i = 0; i < text.size();) {
    if (!IsDigit(text[i])) {
      out.pattern += text[i++];
      continue;
    }
    const size_t start = i;
    while (i < text.size() && (IsDigit(text[i]) || ((text[i] == ',' || text[i] == '.') && i + 1 < text.size() && IsDigit(text[i + 1]))))
      ++i;
    out.pattern += "{" + std::to_string(out.values.size()) + "}";
    out.values.push_back(text.substr(start, i - start));
  }
  return out;
}

std::string FillPattern(const std::string& pattern, const std::vector<std::string>& values) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      size_t close = i + 1, index = 0;
      while (close < pattern.size() && IsDigit(pattern[close]) && close - i <= 3)
        index = index * 10 + static_cast<size_t>(pattern[close++] - '0');
      if (close > i + 1 && close < pattern.size() && pattern[close] == '}' && index < values.size()) {
        out += values[index];
        i = close;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

std::string ComposeText(const std::string& pattern, const std::vector<std::string>& words) {
  std::string text = FillPattern(pattern, words);
  if (Composed().size() >= kComposedKept) Composed().clear();
  Composed()[text] = {pattern, words};
  return text;
}

std::string LocalizedWords(const LocalizationManager* manager, const std::string& text) {
  if (!manager || text.empty()) return text;
  if (text.find('\n') == std::string::npos) return OneLine(*manager, text, true);
  if (!Row(*manager, text).empty()) return Core(*manager, text, true);
  std::string out;
  for (size_t start = 0;;) {
    const size_t end = text.find('\n', start);
    out += OneLine(*manager, text.substr(start, end == std::string::npos ? end : end - start), true);
    if (end == std::string::npos) return out;
    out += '\n';
    start = end + 1;
  }
}

}  // namespace game
