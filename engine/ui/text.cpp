// Text fields and its runs.
#include "engine/ui/text.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"

namespace engine {

REGISTER_COMPONENT(Text);

void Text::ReadFields(FieldReader& f) {
  Graphic::ReadFields(f);
  f("text", text)("font", font)("fontSize", fontSize)("fontStyle", fontStyle)("alignment", alignment);
  f("richText", richText)("wrap", wrap)("lineSpacing", lineSpacing);
}

std::vector<TextRun> Text::Runs() const {
  TextRun base;
  base.color = color;
  base.size = fontSize;
  base.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  base.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
  if (richText) return ParseRichText(text, base);
  base.text = text;
  return {base};
}

}  // namespace engine
