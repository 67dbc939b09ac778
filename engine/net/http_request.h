#pragma once
// A request for HttpClient: verb, absolute address, extra headers and one kind of body.
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post, Put };

using HttpFields = std::vector<std::pair<std::string, std::string>>;

// One part of a multipart/form-data body. A part with a file name is a file part.
struct MultipartPart {
  std::string name;
  std::string fileName;     // empty for a plain field
  std::string contentType;  // empty: libcurl picks one (by extension for file parts)
  std::string data;         // sent as it is
};

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  HttpFields headers;  // a header named like a default header replaces it for this request
  std::string body;
  std::string contentType;                // for body
  std::vector<MultipartPart> multipart;   // when not empty, the body is this form instead

  static constexpr const char* kJsonContentType = "application/json; charset=utf-8";
  static constexpr const char* kFormContentType = "application/x-www-form-urlencoded";

  static HttpRequest Get(std::string url);
  // The JSON text is sent as UTF-8 bytes exactly as given.
  static HttpRequest Json(HttpMethod method, std::string url, std::string json);
  static HttpRequest Form(std::string url, const HttpFields& fields);
  static HttpRequest Multipart(std::string url, std::vector<MultipartPart> parts);
};

// application/x-www-form-urlencoded: name=value pairs joined by '&', blanks as '+'.
std::string FormUrlEncode(const HttpFields& fields);

}  // namespace engine
