#pragma once
// Regular expressions with the platform's backtracking semantics: leftmost-first alternation
// ("a|ab" on "ab" finds "a"), search without implicit anchors, Unicode-aware classes (\w takes
// Cyrillic and Uzbek Latin letters). Patterns compile once; a match that runs into the
// backtracking limit is logged and reported as no match instead of hanging the main thread.
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::regex {

class RegexError : public std::runtime_error {
 public:
  RegexError(const std::string& what, size_t offset) : std::runtime_error(what), offset_(offset) {}
  size_t Offset() const { return offset_; }  // byte offset in the pattern where compiling failed

 private:
  size_t offset_;
};

struct RegexMatch {
  bool success = false;
  size_t index = 0;     // bytes into the input
  size_t length = 0;    // bytes
  size_t index16 = 0;   // the same in UTF-16 code units
  size_t length16 = 0;
  std::string value;
};

class Regex {
 public:
  // Throws RegexError for an invalid pattern.
  explicit Regex(std::string_view pattern);
  // None (with the reason in *error when given) for an invalid pattern.
  static std::optional<Regex> TryCreate(std::string_view pattern, std::string* error = nullptr);

  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;
  ~Regex();

  const std::string& Pattern() const { return pattern_; }

  bool IsMatch(std::string_view input) const;
  // The first match at or after byte `start`.
  RegexMatch Match(std::string_view input, size_t start = 0) const;
  // Every non-overlapping match replaced by `replacement`, taken literally.
  std::string Replace(std::string_view input, std::string_view replacement) const;

  static constexpr unsigned kMatchLimit = 1'000'000;
  static constexpr unsigned kDepthLimit = 100'000;

 private:
  struct Impl;
  std::string pattern_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::regex
