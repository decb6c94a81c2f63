// Right-to-left text: Arabic letters joined into their presentation forms and a logical string
// put into visual (left-to-right drawing) order, line by line.
#pragma once
#include <string>

namespace engine {

struct RightToLeftOptions {
  bool showTashkeel = true;     // keep the diacritics; otherwise they are removed
  bool useHinduNumbers = true;  // show 0-9 as Eastern Arabic digits
};

// The text as drawn from left to right. A line's direction follows its first strong letter,
// so a line of Latin text stays as it is.
std::string ShapeRightToLeft(const std::string& utf8, RightToLeftOptions options = {});

}  // namespace engine
