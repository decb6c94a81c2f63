// Text fields and its runs.
#include "engine/ui/text.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/ui/read_tracked.h"

namespace engine {

REGISTER_COMPONENT(Text);

void Text::ReadFields(FieldReader& f) {
  Graphic::ReadFields(f);
  ReadTracked(f, "text", text);
  ReadTracked(f, "font", font);
  ReadTracked(f, "fontSize", fontSize);
  ReadTracked(f, "fontStyle", fontStyle);
  ReadTracked(f, "alignment", alignment);
  ReadTracked(f, "richText", richText);
  ReadTracked(f, "wrap", wrap);
  ReadTracked(f, "lineSpacing", lineSpacing);
}

const std::vector<TextRun>& Text::Runs() const {
  if (runs_ && runs_->Matches(*this)) return runs_->runs;
  TextRun base;
  base.color = color;
  base.size = fontSize;
  base.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  base.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
  std::vector<TextRun> runs;
  if (richText) {
    runs = ParseRichText(text.value(), base);
  } else {
    base.text = text;
    runs = {base};
  }
  runs_ = RunsCache{text, color, fontSize, fontStyle, richText, std::move(runs)};
  return runs_->runs;
}

}  // namespace engine
