// Text: a label with a font size, colour, alignment and optional rich-text markup.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class Text : public Graphic {
 public:
  enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

  Tracked<std::string, Graphic> text{this, {}};
  Tracked<std::string, Graphic> font{this, {}};  // a font file under assets/; empty: the default font
  Tracked<int, Graphic> fontSize{this, 14};
  Tracked<FontStyle, Graphic> fontStyle{this, FontStyle::Normal};
  Tracked<TextAnchor, Graphic> alignment{this, TextAnchor::UpperLeft};
  Tracked<bool, Graphic> richText{this, true};
  Tracked<bool, Graphic> wrap{this, true};  // wrap at the rectangle's width; otherwise overflow sideways
  Tracked<float, Graphic> lineSpacing{this, 1};
  // The text is a right-to-left paragraph already in drawing order (see ShapeRightToLeft):
  // wrapped lines are filled from its right end, where its first words are.
  Tracked<bool, Graphic> rightToLeft{this, false};

  Text() { raycastTarget = false; }
  void ReadFields(FieldReader& f) override;

  // The styled runs to draw (one run for plain text); parsed again only when the text or its
  // style changed since the last call.
  const std::vector<TextRun>& Runs() const;

 private:
  struct RunsCache {
    std::string text;
    Color color;
    int fontSize;
    FontStyle fontStyle;
    bool richText;
    std::vector<TextRun> runs;
    bool Matches(const Text& t) const {
      return text == t.text && color == t.color && fontSize == t.fontSize && fontStyle == t.fontStyle &&
             richText == t.richText;
    }
  };
  mutable std::optional<RunsCache> runs_;
};

}  // namespace engine
