#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace test_backend {

// A misbehaviour injected into one endpoint for tests. Never active unless a test sets it.
struct Fault {
  enum class Body { Normal, NonJson, Truncated, Empty };

  std::string endpoint;                 // relative path without slashes at either end, e.g. "auth/signin"
  std::string method;                   // "GET", "POST", "PUT"; empty = every verb
  std::chrono::milliseconds delay{0};   // wait before answering
  int httpStatus = 0;                   // non-zero: answer with this HTTP code (endpoint not run)
  std::optional<std::string> status;    // envelope status to answer with (endpoint not run)
  std::string message = "Injected fault";
  Body body = Body::Normal;             // how the body goes out
  bool dropConnection = false;          // send the headers, then close mid-body
  int times = -1;                       // requests it applies to; -1 = until cleared

  // The endpoint is skipped and an envelope is made from status/httpStatus.
  bool ReplacesReply() const { return status.has_value() || httpStatus != 0; }

  // From {"endpoint", "method", "delayMs", "httpStatus", "status", "message",
  // "body": "non_json"|"truncated"|"empty", "drop", "times"}; throws std::invalid_argument.
  static Fault FromJson(const nlohmann::json& j);
};

// "/auth/signin/" -> "auth/signin".
std::string NormaliseEndpoint(std::string_view path);

}  // namespace test_backend
