// LocalizedWords: what a text the game wrote reads in the current language. A text with a row of
// its own is translated whole; a text composed with numbers ("BANK LEVEL 3", "$120 Collected!")
// is found by its pattern, each number standing as {0}, {1}... in order ("BANK LEVEL {0}"), and
// the numbers go back into the translated pattern; a text made with ComposeText is found by the
// pattern it was made from; a text of several lines is read line by line. Spaces around a text
// stay as written.
#pragma once
#include <string>
#include <vector>

namespace game {

class LocalizationManager;

struct ComposedText {
  std::string pattern;             // the text with each number replaced by {0}, {1}, ...
  std::vector<std::string> values;  // the numbers taken out in order ("1,500", "2.5"), or the words put in
};

// Numbers are runs of digits, with inner "," or "." between digits kept in the number.
ComposedText PatternOf(const std::string& text);
// The pattern with each {N} replaced by values[N]; a {N} past the values stays as written.
std::string FillPattern(const std::string& pattern, const std::vector<std::string>& values);
// A text of a pattern and words that change ("Tap To Pick {0}" and an item's name): the English
// text the game shows and keeps, remembered with how it was made, so that a label showing it
// reads the pattern's row with each word in its own translation. Numbers need none of this.
std::string ComposeText(const std::string& pattern, const std::vector<std::string>& words);
// The text in the manager's current language (the text itself when nothing translates it).
std::string LocalizedWords(const LocalizationManager* manager, const std::string& text);

}  // namespace game
