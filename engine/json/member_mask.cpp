/*
 * Copies JSON text to the output and swaps the values of chosen members for a mask. The scan looks
 * only for string tokens: one followed by a colon is a member name, and a match makes the scan
 * jump over the whole value, nested content included. No tree is built for the text, which is why
 * broken or cut-off input can still be processed.
 */
#include "engine/json/member_mask.h"

#include "engine/json/wire_model.h"
#include "engine/text/case_mapping.h"

namespace engine::json {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// End of the string token starting at the quote at `pos` (one past its closing quote, or the
// text's end when it is not closed).
size_t StringEnd(std::string_view t, size_t pos) {
  for (size_t i = pos + 1; i < t.size(); ++i) {
    if (t[i] == '\\') {
      ++i;
    } else if (t[i] == '"') {
      return i + 1;
    }
  }
  return t.size();
}

// End of the value starting at `pos`.
size_t ValueEnd(std::string_view t, size_t pos) {
  if (pos >= t.size()) return pos;
  if (t[pos] == '"') return StringEnd(t, pos);
  if (t[pos] == '{' || t[pos] == '[') {
    int depth = 0;
    for (size_t i = pos; i < t.size(); ++i) {
      const char c = t[i];
      if (c == '"') {
        // Strings are stepped over whole so that brackets inside them don't change the depth. The
        // - 1 offsets the loop's own increment.
        i = StringEnd(t, i) - 1;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if (c == '}' || c == ']') {
        if (--depth == 0) return i + 1;
      }
    }
    return t.size();
  }
  size_t i = pos;
  while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ']' && !IsBlank(t[i])) ++i;
  return i;
}

std::string KeyText(std::string_view token) {
  if (token.find('\\') == std::string_view::npos) return std::string(token.substr(1, token.size() - 2));
  const Json j = Json::parse(token.begin(), token.end(), nullptr, false);
  return j.is_string() ? j.get<std::string>() : std::string(token);
}

}  // namespace

std::string MaskMembers(std::string_view text, std::initializer_list<std::string_view> names, std::string_view mask) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '"') {
      out += text[i++];
      continue;
    }
    const size_t end = StringEnd(text, i);
    const std::string_view token = text.substr(i, end - i);
    out.append(token);
    i = end;
    size_t colon = i;
    while (colon < text.size() && IsBlank(text[colon])) ++colon;
    // Without a colon the string is a value, and it has already been copied. The closing-quote
    // test also protects KeyText, which strips one character from each end.
    if (colon >= text.size() || text[colon] != ':' || token.size() < 2 || token.back() != '"') continue;
    const std::string key = KeyText(token);
    bool secret = false;
    for (auto n : names) secret = secret || text::EqualsIgnoreCase(key, n);
    if (!secret) continue;
    size_t value = colon + 1;
    while (value < text.size() && IsBlank(text[value])) ++value;
    out.append(text.substr(i, value - i));
    if (value >= text.size()) break;
    out += '"';
    // The mask is inserted without escaping, so it must already be valid inside a JSON string.
    out.append(mask);
    out += '"';
    // With mask ***, {"pin": 12, "a": 1} becomes {"pin": "***", "a": 1}: the scan resumes at the
    // comma after 12.
    i = ValueEnd(text, value);
  }
  return out;
}

}  // namespace engine::json
