/*
 * Counts characters, splits lines and counts wrapped lines, all without state.
 */
#include "engine/ui/text_metrics.h"

namespace engine {

size_t TextMetrics::CodePoints(const std::string& s) {
  size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
  // once.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

std::vector<std::string> TextMetrics::SplitLines(const std::string& s) {
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == '\n') out.emplace_back();
    else out.back() += c;
  }
  return out;
}

size_t TextMetrics::WrappedLineCount(const std::string& line, size_t maxChars) {
  // A limit of 0 would keep the loop that breaks long words from ever ending.
  if (maxChars == 0) maxChars = 1;
  std::vector<size_t> words;
  size_t cur = 0;
  bool inWord = false;
  for (unsigned char c : line) {
    if (c == ' ') {
      if (inWord) words.push_back(cur);
      cur = 0;
      inWord = false;
    } else if ((c & 0xC0) != 0x80) {
      ++cur;
      inWord = true;
    }
  }
  if (inWord) words.push_back(cur);
  size_t lines = 1, used = 0;
  for (size_t w : words) {
    size_t need = used == 0 ? w : used + 1 + w;
    if (need <= maxChars) {
      used = need;
      continue;
    }
    if (used > 0) ++lines;
    // A word wider than a line fills whole lines and leaves its remainder.
    while (w > maxChars) {
      ++lines;
      w -= maxChars;
    }
    used = w;
  }
  return lines;
}

}  // namespace engine
