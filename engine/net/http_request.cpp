/*
 * Builds requests for each kind of body; the form encoder escapes names and values, so the '&' and
 * '=' between them stay unambiguous.
 */
#include "engine/net/http_request.h"

namespace engine {
namespace {

void AppendEncoded(std::string& out, const std::string& s) {
  static const char kHex[] = "0123456789ABCDEF";
  // Read as unsigned so that bytes above 0x7F give table indexes from 0 to 15: 0xC3 becomes "%C3".
  for (unsigned char c : s) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
}

}  // namespace

std::string FormUrlEncode(const HttpFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // Each pair writes at least its '=', so the text is empty only before the first pair, even
    // when names are empty.
    if (!out.empty()) out += '&';
    AppendEncoded(out, name);
    out += '=';
    AppendEncoded(out, value);
  }
  return out;
}

HttpRequest HttpRequest::Get(std::string url) {
  HttpRequest r;
  r.url = std::move(url);
  return r;
}

HttpRequest HttpRequest::Json(HttpMethod method, std::string url, std::string json) {
  HttpRequest r;
  r.method = method;
  r.url = std::move(url);
  r.body = std::move(json);
  r.contentType = kJsonContentType;
  return r;
}

HttpRequest HttpRequest::Form(std::string url, const HttpFields& fields) {
  HttpRequest r;
  r.method = HttpMethod::Post;
  r.url = std::move(url);
  r.body = FormUrlEncode(fields);
  r.contentType = kFormContentType;
  return r;
}

HttpRequest HttpRequest::Multipart(std::string url, std::vector<MultipartPart> parts) {
  HttpRequest r;
  r.method = HttpMethod::Post;
  r.url = std::move(url);
  // The content type stays empty because it describes body, not the parts.
  r.multipart = std::move(parts);
  return r;
}

}  // namespace engine
