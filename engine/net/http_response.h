#pragma once
// What an HTTP request ended with: a reply (any status), a failed connection, or a cancellation
// (by the caller or by the time-out).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/http_headers.h"

namespace engine {

enum class HttpOutcome {
  Reply,             // the server answered; statusCode and body are set, whatever the status
  ConnectionFailed,  // name lookup, connect, TLS or a broken transfer; error holds the text
  Canceled,          // cancelled by the caller or out of time; error holds the text
};

struct HttpResponse {
  HttpOutcome outcome = HttpOutcome::ConnectionFailed;
  long statusCode = 0;
  std::string body;  // the raw bytes of the whole reply body
  HttpHeaders headers;  // in arrival order
  std::string error;
  bool timedOut = false;  // a Canceled outcome caused by the time-out

  bool IsReply() const { return outcome == HttpOutcome::Reply; }

  // First header with this name (case-insensitive), or empty.
  std::string_view Header(std::string_view name) const;

  // The body as UTF-8 text, decoded by the charset of the Content-Type (UTF-8 when absent).
  // A leading byte-order mark is dropped; an unknown charset is logged and read as UTF-8.
  std::string Text() const;
};

}  // namespace engine
