// Text fields and its runs.
#include "engine/ui/text.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"

namespace engine {

// Builds a label's styled runs on demand and caches them with the inputs they came from.
REGISTER_COMPONENT(Text);

void Text::ReadFields(FieldReader& f) {
  Graphic::ReadFields(f);
  f("text", text);
  f("font", font);
  f("fontSize", fontSize);
  f("fontStyle", fontStyle);
  f("alignment", alignment);
  f("richText", richText);
  f("wrap", wrap);
  f("lineSpacing", lineSpacing);
}

// The returned reference is into the cache, so a later call that rebuilds the runs invalidates it.
const std::vector<TextRun>& Text::Runs() const {
  if (runs_ && runs_->Matches(*this)) return runs_->runs;
  TextRun base;
  base.color = color;
  base.size = fontSize;
  base.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  base.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
  std::vector<TextRun> runs;
  if (richText) {
    runs = ParseRichText(text.get(), base);
  } else {
    base.text = text;
    runs = {base};
  }
  // Any new input to the runs must be stored here and compared in Matches, or stale runs are
  // returned.
  runs_ = RunsCache{text, color, fontSize, fontStyle, richText, std::move(runs)};
  return runs_->runs;
}

}  // namespace engine
