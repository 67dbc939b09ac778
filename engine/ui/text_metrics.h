#pragma once
// Character counting and greedy word wrapping for the text size estimates.
#include <string>
#include <vector>

namespace engine {

class TextMetrics {
 public:
  static size_t CodePoints(const std::string& utf8);
  static std::vector<std::string> SplitLines(const std::string& s);  // on '\n'; empty text is one line
  // Lines a single paragraph takes at `maxChars` per line; over-long words break anywhere.
  static size_t WrappedLineCount(const std::string& line, size_t maxChars);
};

}  // namespace engine
