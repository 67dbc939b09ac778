/*
 * Wraps PCRE2 for UTF-8 text. The constructor compiles the pattern once and prepares a match
 * context with the limits; IsMatch, Match and Replace then all search through Impl::Find, which
 * works in byte offsets. A bad pattern throws, while an error during a search is logged and looks
 * like no match to the caller.
 */
#include "engine/regex/regex.h"

// Must come before the PCRE2 header: it selects the 8-bit functions, so std::string bytes can be
// passed as they are.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "engine/core/log.h"
#include "engine/text/utf8.h"

namespace engine::regex {

namespace {

std::string ErrorText(int code) {
  PCRE2_UCHAR buf[256];
  const int n = pcre2_get_error_message(code, buf, sizeof buf);
  // A negative result means no message was produced for the code or it did not fit, so the bare
  // number is reported.
  return n < 0 ? "error " + std::to_string(code) : std::string(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
}

}  // namespace

struct Regex::Impl {
  pcre2_code* code = nullptr;
  pcre2_match_context* context = nullptr;

  // Also runs when the Regex constructor throws halfway, with one or both pointers still null; the
  // PCRE2 free functions accept that.
  ~Impl() {
    pcre2_match_context_free(context);
    pcre2_code_free(code);
  }

  // Byte offsets of the first match at or after start; none when there is none or a limit hit.
  std::optional<std::pair<size_t, size_t>> Find(const std::string& pattern, std::string_view input, size_t start) const {
    // A start equal to the size is allowed, because a pattern can still match the empty string at
    // the very end.
    if (start > input.size()) return std::nullopt;
    pcre2_match_data* md = pcre2_match_data_create_from_pattern(code, nullptr);
    if (!md) return std::nullopt;
    // The whole input goes in with a start offset, not a cut string, so lookbehinds and ^ still
    // see the text before start.
    const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(input.data()), input.size(), start, 0, md, context);
    std::optional<std::pair<size_t, size_t>> out;
    if (rc >= 0) {
      const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
      // \K inside a lookahead can put the start after the end; treat it as an empty match.
      out = std::pair<size_t, size_t>{ov[0], ov[1] < ov[0] ? ov[0] : ov[1]};
    } else if (rc != PCRE2_ERROR_NOMATCH) {
      Log::Errorf("Regex match failed ({}): {}", ErrorText(rc), pattern);
    }
    pcre2_match_data_free(md);
    return out;
  }
};

Regex::Regex(std::string_view pattern) : pattern_(pattern), impl_(std::make_unique<Impl>()) {
  int code = 0;
  PCRE2_SIZE offset = 0;
  // Invalid UTF-8 in subjects is tolerated (it never matches a character) instead of failing.
  impl_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                              PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &code, &offset, nullptr);
  if (!impl_->code) throw RegexError("Invalid regular expression '" + pattern_ + "': " + ErrorText(code), offset);
  impl_->context = pcre2_match_context_create(nullptr);
  if (!impl_->context) throw RegexError("Out of memory compiling '" + pattern_ + "'", 0);
  pcre2_set_match_limit(impl_->context, kMatchLimit);
  pcre2_set_depth_limit(impl_->context, kDepthLimit);
}

std::optional<Regex> Regex::TryCreate(std::string_view pattern, std::string* error) {
  try {
    return Regex(pattern);
  } catch (const RegexError& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

// Defaulted here because unique_ptr needs the complete Impl to delete it. A moved-from Regex has
// no impl_ and can only be assigned to or destroyed.
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;
Regex::~Regex() = default;

bool Regex::IsMatch(std::string_view input) const { return impl_->Find(pattern_, input, 0).has_value(); }

RegexMatch Regex::Match(std::string_view input, size_t start) const {
  RegexMatch m;
  const auto found = impl_->Find(pattern_, input, start);
  if (!found) return m;
  m.success = true;
  m.index = found->first;
  m.length = found->second - found->first;
  m.value = std::string(input.substr(m.index, m.length));
  // Counts the UTF-16 units before the match: with a four-byte emoji followed by "a", matching "a"
  // gives index 4 but index16 2.
  m.index16 = text::Utf16Length(input.substr(0, m.index));
  m.length16 = text::Utf16Length(m.value);
  return m;
}

// Copies the text between matches and puts the replacement in place of each match. Pattern "x*" on
// "axb" with "-" gives "-a--b-": empty matches at 0, 2 and 3, and "x" at 1.
std::string Regex::Replace(std::string_view input, std::string_view replacement) const {
  std::string out;
  // End of the input already dealt with; pos is where the next search starts.
  size_t copied = 0;
  size_t pos = 0;
  while (pos <= input.size()) {
    const auto found = impl_->Find(pattern_, input, pos);
    if (!found) break;
    out.append(input.substr(copied, found->first - copied));
    out.append(replacement);
    copied = found->second;
    if (found->second > found->first) {
      pos = found->second;
    } else {
      // After an empty match step one whole character so the next search makes progress.
      if (found->second >= input.size()) break;
      size_t next = found->second;
      text::DecodeNext(input, next);
      out.append(input.substr(found->second, next - found->second));
      copied = next;
      pos = next;
    }
  }
  if (copied < input.size()) out.append(input.substr(copied));
  return out;
}

}  // namespace engine::regex
