// Text: a label with a font size, colour, alignment and optional rich-text markup.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class Text : public Graphic {
 public:
  enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

  std::string text;
  std::string font;  // a font file under assets/; empty: the default font
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  bool wrap = true;  // wrap at the rectangle's width; otherwise overflow sideways
  float lineSpacing = 1;

  Text() { raycastTarget = false; }
  void ReadFields(FieldReader& f) override;

  // The styled runs to draw (one run for plain text).
  std::vector<TextRun> Runs() const;
};

}  // namespace engine
