#pragma once
// Rich-text markup of content texts: <b>, <i>, <color=...> and <size=...>, nested, each closed by
// its </tag>. Anything else that looks like a tag (unknown names, bad values) is plain text.
// Typed text and player names are never parsed: labels showing them switch rich text off.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

struct RichStyle {
  bool bold = false;
  bool italic = false;
  bool hasColor = false;
  uint32_t rgba = 0xFFFFFFFFu;  // 0xRRGGBBAA, meaningful when hasColor
  float size = 0;               // absolute size in the label's font-size units; 0 keeps the label's
  bool operator==(const RichStyle&) const = default;
};

struct RichRun {
  std::string text;
  RichStyle style;
};

// Runs of equal style in order; adjacent runs of the same style are merged. Empty text gives no runs.
// `baseSize` is the label's font size, the reference of percentage sizes.
std::vector<RichRun> ParseRichText(std::string_view s, float baseSize = 0);

// The text with the markup removed.
std::string StripRichText(std::string_view s);

// True when any run carries a style of its own.
bool HasRichStyle(const std::vector<RichRun>& runs);

// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name; false when it is neither.
bool ParseRichColor(std::string_view value, uint32_t& rgba);

}  // namespace engine::text
