/*
 * Splits marked-up text into runs of equal style. ParseRichText stops at each '<' and asks ReadTag
 * for a complete known tag; if refused, the characters stay visible text. Bold and italic are
 * counted, colours and sizes are stacked, so tags of different kinds may overlap without proper
 * nesting. StripRichText goes through the same parser, so both agree on what is a tag.
 */
#include "engine/text/rich_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace engine::text {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters: tolower is undefined for the negative char values that UTF-8 bytes can have.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Removes one matching pair; the length test keeps a lone quote from serving as both ends.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

// Accepts a plain number, one with "px", or a percentage of baseSize: 150% of 20 is 30. On failure
// size is untouched.
bool ParseSize(std::string_view v, float baseSize, float& size) {
  v = Unquote(v);
  bool percent = false;
  if (!v.empty() && v.back() == '%') {
    percent = true;
    v.remove_suffix(1);
  } else if (v.size() > 2 && v.substr(v.size() - 2) == "px") {
    v.remove_suffix(2);
  }
  if (v.empty()) return false;
  float value = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  // The number must fill the text. Written as !(value > 0), the test also turns away NaN. The
  // upper limit applies to the number as written, before a percentage is worked out.
  if (ec != std::errc() || end != v.data() + v.size() || !(value > 0) || value > 10000) return false;
  if (percent) {
    if (baseSize <= 0) return false;
    value = baseSize * value / 100.0f;
  }
  size = value;
  return true;
}

enum class Kind { Bold, Italic, Color, Size };

struct Tag {
  Kind kind;
  bool closing = false;
  uint32_t rgba = 0;
  float size = 0;
};

// Reads the tag starting at s[i] == '<'; false when it is not markup this text knows.
bool ReadTag(std::string_view s, size_t i, float baseSize, Tag& tag, size_t& end) {
  size_t close = s.find('>', i + 1);
  if (close == std::string_view::npos) return false;
  std::string_view inner = s.substr(i + 1, close - i - 1);
  // A second '<' before the '>' means the first was plain text; refusing it lets the scan reach
  // the tag that may start at the second.
  if (inner.find('<') != std::string_view::npos) return false;
  tag.closing = !inner.empty() && inner.front() == '/';
  if (tag.closing) inner.remove_prefix(1);
  size_t eq = inner.find('=');
  std::string name = Lower(inner.substr(0, eq));
  std::string_view value = eq == std::string_view::npos ? std::string_view{} : inner.substr(eq + 1);
  if (name == "b") tag.kind = Kind::Bold;
  else if (name == "i") tag.kind = Kind::Italic;
  else if (name == "color") tag.kind = Kind::Color;
  else if (name == "size") tag.kind = Kind::Size;
  else return false;
  // Closing tags, bold and italic take no value, so a '=' makes them plain text.
  if (tag.closing || tag.kind == Kind::Bold || tag.kind == Kind::Italic) {
    if (eq != std::string_view::npos) return false;
  } else if (tag.kind == Kind::Color) {
    if (!ParseRichColor(Unquote(value), tag.rgba)) return false;
  } else if (!ParseSize(value, baseSize, tag.size)) {
    return false;
  }
  // Set only on success, to the position just behind the '>'.
  end = close + 1;
  return true;
}

}  // namespace

// The result is packed as red, green, blue, alpha from the highest byte down. On failure rgba is
// untouched.
bool ParseRichColor(std::string_view v, uint32_t& rgba) {
  if (!v.empty() && v.front() == '#') {
    std::string_view hex = v.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    uint32_t value = 0;
    for (char c : hex) {
      int d = HexDigit(c);
      if (d < 0) return false;
      value = value << 4 | uint32_t(d);
    }
    if (hex.size() <= 4) {
      // Each short digit stands for two equal ones.
      uint32_t wide = 0;
      for (size_t k = 0; k < hex.size(); ++k) {
        // "#f80" is read as 0xF80; its digits widen to FF, 88 and 00, giving 0xFF8800, and the
        // alpha step below makes that 0xFF8800FF.
        uint32_t d = (value >> (4 * (hex.size() - 1 - k))) & 0xF;
        wide = wide << 8 | (d << 4 | d);
      }
      value = wide;
    }
    // Three or six digits carry no alpha, so full opacity is added.
    rgba = hex.size() == 3 || hex.size() == 6 ? value << 8 | 0xFF : value;
    return true;
  }
  static const std::pair<const char*, uint32_t> kNames[] = {
      {"black", 0x000000FF},  {"white", 0xFFFFFFFF},   {"red", 0xFF0000FF},    {"green", 0x008000FF},
      {"lime", 0x00FF00FF},   {"blue", 0x0000FFFF},    {"yellow", 0xFFFF00FF}, {"cyan", 0x00FFFFFF},
      {"aqua", 0x00FFFFFF},   {"magenta", 0xFF00FFFF}, {"orange", 0xFFA500FF}, {"purple", 0x800080FF},
      {"brown", 0xA52A2AFF},  {"grey", 0x808080FF},    {"gray", 0x808080FF},   {"navy", 0x000080FF},
      {"teal", 0x008080FF},   {"olive", 0x808000FF},   {"maroon", 0x800000FF}, {"silver", 0xC0C0C0FF},
      {"pink", 0xFFC0CBFF},
  };
  // Only the input is lowered, so names in the table must be lower case.
  const std::string name = Lower(v);
  for (const auto& [n, value] : kNames)
    if (name == n) {
      rgba = value;
      return true;
    }
  return false;
}

std::vector<RichRun> ParseRichText(std::string_view s, float baseSize) {
  std::vector<RichRun> runs;
  // Used as stacks: a closing tag brings back the enclosing colour or size.
  std::vector<uint32_t> colors;
  std::vector<float> sizes;
  int bold = 0, italic = 0;
  auto style = [&] {
    RichStyle st;
    st.bold = bold > 0;
    st.italic = italic > 0;
    // A flag of its own is needed because 0 is a valid colour, fully transparent black.
    st.hasColor = !colors.empty();
    if (st.hasColor) st.rgba = colors.back();
    if (!sizes.empty()) st.size = sizes.back();
    return st;
  };
  auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    RichStyle st = style();
    // Equal neighbours are joined, so tags that change nothing do not split the text.
    if (!runs.empty() && runs.back().style == st) runs.back().text += piece;
    else runs.push_back({std::string(piece), st});
  };
  // plainFrom marks the start of text not yet stored. A refused '<' only moves i, so it stays part
  // of that text.
  size_t i = 0, plainFrom = 0;
  while (i < s.size()) {
    // Fresh for each try, since a refused tag may leave it partly filled.
    Tag tag{};
    size_t end = 0;
    if (s[i] != '<' || !ReadTag(s, i, baseSize, tag, end)) {
      ++i;
      continue;
    }
    append(s.substr(plainFrom, i - plainFrom));
    // A closing tag with nothing open is dropped, as an opening one left open runs to the end.
    switch (tag.kind) {
      // Without the floor at 0 a stray closing tag would cancel the next opening one.
      case Kind::Bold: bold = tag.closing ? std::max(0, bold - 1) : bold + 1; break;
      case Kind::Italic: italic = tag.closing ? std::max(0, italic - 1) : italic + 1; break;
      case Kind::Color:
        if (!tag.closing) colors.push_back(tag.rgba);
        else if (!colors.empty()) colors.pop_back();
        break;
      case Kind::Size:
        if (!tag.closing) sizes.push_back(tag.size);
        else if (!sizes.empty()) sizes.pop_back();
        break;
    }
    i = plainFrom = end;
  }
  append(s.substr(plainFrom));
  return runs;
}

std::string StripRichText(std::string_view s) {
  std::string out;
  // The sizes are thrown away, but the base must be positive, or percentage sizes would not be
  // recognised and would stay in the text.
  for (const RichRun& r : ParseRichText(s, 100)) out += r.text;
  return out;
}

// Styled tags around no text do not count, as they leave no run behind.
bool HasRichStyle(const std::vector<RichRun>& runs) {
  for (const RichRun& r : runs)
    if (!(r.style == RichStyle{})) return true;
  return false;
}

}  // namespace engine::text
