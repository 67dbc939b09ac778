#include "engine/net/origin.h"

#include <curl/curl.h>

#include <cstdlib>
#include <memory>

#include "engine/net/ascii.h"

namespace engine {
namespace {

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

std::optional<std::string> Part(CURLU* u, CURLUPart part, unsigned flags) {
  char* s = nullptr;
  if (curl_url_get(u, part, &s, flags) != CURLUE_OK || s == nullptr) return std::nullopt;
  std::string out(s);
  // libcurl allocated this text, so curl_free must release it once it is copied.
  curl_free(s);
  return out;
}

}  // namespace

std::optional<Origin> Origin::Parse(std::string_view url) {
  std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
  if (!u) return std::nullopt;
  std::string text(url);
  // No guessing of a missing scheme: a relative or bare address has no origin.
  if (curl_url_set(u.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return std::nullopt;
  auto scheme = Part(u.get(), CURLUPART_SCHEME, 0);
  auto host = Part(u.get(), CURLUPART_HOST, 0);
  // The flag supplies the scheme's own port when the address names none: 443 for https.
  auto port = Part(u.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (!scheme || !host || !port) return std::nullopt;
  Origin o;
  o.scheme = net::AsciiLower(*scheme);
  // Turns away other schemes that libcurl can parse, such as ftp.
  if (o.scheme != "http" && o.scheme != "https") return std::nullopt;
  o.host = net::AsciiLower(*host);
  o.port = std::strtol(port->c_str(), nullptr, 10);
  return o;
}

}  // namespace engine
