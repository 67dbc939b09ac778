/*
 * Finds the charset in the reply's Content-Type and converts a copy of the body to UTF-8 with ICU,
 * so the raw body is kept and each call decodes afresh.
 */
#include "engine/net/http_response.h"

#include <unicode/ucnv.h>

#include "engine/core/log.h"
#include "engine/net/ascii.h"

namespace engine {
namespace {

// The charset parameter of a Content-Type value, without quotes; empty when absent.
std::string CharsetOf(std::string_view contentType) {
  size_t pos = 0;
  // Starting after a ';' skips the media type: in text/html; charset="utf-8" the first parameter
  // tried yields utf-8.
  while ((pos = contentType.find(';', pos)) != std::string_view::npos) {
    ++pos;
    std::string_view param = contentType.substr(pos);
    param = param.substr(0, param.find(';'));
    param = net::TrimSpaces(param);
    size_t eq = param.find('=');
    if (eq == std::string_view::npos) continue;
    if (!net::AsciiEqualsIgnoreCase(net::TrimSpaces(param.substr(0, eq)), "charset")) continue;
    std::string_view value = net::TrimSpaces(param.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return std::string(value);
  }
  return {};
}

void DropUtf8Bom(std::string& s) {
  if (s.size() >= 3 && s.compare(0, 3, "\xEF\xBB\xBF") == 0) s.erase(0, 3);
}

}  // namespace

std::string_view HttpResponse::Header(std::string_view name) const { return headers.Find(name); }

std::string HttpResponse::Text() const {
  std::string charset = CharsetOf(Header("Content-Type"));
  std::string lower = net::AsciiLower(charset);
  std::string out;
  if (charset.empty() || lower == "utf-8" || lower == "utf8" || lower == "us-ascii" || body.empty()) {
    out = body;
  } else {
    UErrorCode err = U_ZERO_ERROR;
    // This call only measures: given no room, ICU reports an overflow and returns the size needed.
    int32_t needed = ucnv_convert("UTF-8", charset.c_str(), nullptr, 0, body.data(),
                                  static_cast<int32_t>(body.size()), &err);
    if (err == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(err)) {
      out.resize(static_cast<size_t>(needed));
      // ICU returns at once when handed a failure code, so the overflow must be cleared before
      // converting.
      err = U_ZERO_ERROR;
      ucnv_convert("UTF-8", charset.c_str(), out.data(), needed, body.data(), static_cast<int32_t>(body.size()), &err);
    }
    if (U_FAILURE(err)) {
      Log::Warningf("HTTP reply charset \"{}\" cannot be decoded ({}); reading it as UTF-8", charset, u_errorName(err));
      out = body;
    }
  }
  // Done after decoding, so a mark that came through from another charset, by now these same three
  // bytes, goes too.
  DropUtf8Bom(out);
  return out;
}

}  // namespace engine
