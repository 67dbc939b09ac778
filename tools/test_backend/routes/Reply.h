#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace test_backend {

using Json = nlohmann::ordered_json;

// What `data` holds when an endpoint answers with a refusal: the client decodes
// numbers and flags strictly, so an int endpoint gets 0, never null.
enum class DataKind { None, Object, List, Int };

struct RawBody {
  std::string contentType;
  std::string bytes;
};

// An endpoint's answer before it becomes an envelope.
struct Reply {
  int http = 200;
  std::string status = "Success";
  std::string message;
  std::optional<Json> data;      // none: the kind's empty value
  std::optional<RawBody> raw;    // pictures go out as they are
};

inline Reply Ok(Json data = nullptr, std::string message = {}) {
  Reply r;
  if (!data.is_null()) r.data = std::move(data);
  r.message = std::move(message);
  return r;
}

// Refusals carry status "Error", like the account pages expect.
inline Reply Refuse(int http, std::string message) {
  Reply r;
  r.http = http;
  r.status = "Error";
  r.message = std::move(message);
  return r;
}

// Thrown by input checks; becomes a 400 refusal and nothing is stored.
struct BadRequest : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace test_backend
