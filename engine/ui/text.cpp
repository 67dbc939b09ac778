/*
 * Estimates the size of a text from character counts, without measuring glyphs. Each estimate
 * starts from visibleText, so tags take no room when rich text is on, then splits it at line
 * breaks and counts code points.
 */
#include "engine/ui/text.h"

#include "engine/content/serialize.h"

#include <sstream>
#include <vector>

#include "engine/core/rect_transform.h"
#include "engine/text/rich_text.h"
#include "engine/ui/text_metrics.h"

namespace engine {

KL_REGISTER(Text)

void Text::Reflect(Reflector<Text>& r) {
  r.Field("text", &Text::text_)
      .Field("fontSize", &Text::fontSize)
      .Field("wrapping", &Text::wrapping)
      .Field("supportRichText", &Text::supportRichText)
      .Field("alignment", &Text::alignment);
}

std::string Text::StripRichText(const std::string& s) { return engine::text::StripRichText(s); }

std::string Text::visibleText() const { return supportRichText ? StripRichText(text_) : text_; }

size_t Text::visibleLength() const { return TextMetrics::CodePoints(visibleText()); }

// Ignores wrapping: only explicit line breaks end a line. At font size 14, a longest line of 10
// characters gives 10 * 7 = 70.
float Text::preferredWidth() const {
  size_t widest = 0;
  for (const auto& line : TextMetrics::SplitLines(visibleText())) widest = std::max(widest, TextMetrics::CodePoints(line));
  return float(widest) * 0.5f * float(fontSize);
}

float Text::preferredHeight() const {
  auto* rt = rectTransform();
  float width = rt ? rt->rect().width : 0;
  float charWidth = 0.5f * float(fontSize);
  size_t lines = 0;
  // A rect 100 wide at font size 14 holds floor(100 / 7) = 14 characters, so a 30-character word
  // takes 3 lines, 50.4 high. The floor of 1 keeps a very narrow rect from asking for zero
  // characters per line. With no rect or no width, each line counts once.
  for (const auto& line : TextMetrics::SplitLines(visibleText()))
    lines += wrapping && width > 0 && charWidth > 0 ? TextMetrics::WrappedLineCount(line, size_t(std::max(1.0f, std::floor(width / charWidth))))
                                                   : 1;
  return float(lines) * 1.2f * float(fontSize);
}

}  // namespace engine
