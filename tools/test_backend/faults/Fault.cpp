/*
 * Turns a JSON description into a checked Fault and brings endpoint names to one spelling. Parsing
 * stops at the first bad member, so a caller gets either a complete fault or an exception.
 */
#include "tools/test_backend/faults/Fault.h"

#include <stdexcept>

namespace test_backend {

// Only the view's ends move until the final copy, so inner slashes stay. A path of slashes alone
// becomes empty.
std::string NormaliseEndpoint(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  return std::string(path);
}

Fault Fault::FromJson(const nlohmann::json& j) {
  if (!j.is_object()) throw std::invalid_argument("a fault must be a JSON object");
  Fault f;
  // Null counts as absent, while a value of another type is an error.
  auto text = [&](const char* name) -> std::optional<std::string> {
    if (!j.contains(name) || j[name].is_null()) return std::nullopt;
    if (!j[name].is_string()) throw std::invalid_argument(std::string("'") + name + "' must be a text");
    return j[name].get<std::string>();
  };
  auto number = [&](const char* name, int fallback) {
    if (!j.contains(name) || j[name].is_null()) return fallback;
    if (!j[name].is_number_integer()) throw std::invalid_argument(std::string("'") + name + "' must be a whole number");
    return j[name].get<int>();
  };
  const auto endpoint = text("endpoint");
  if (!endpoint || endpoint->empty()) throw std::invalid_argument("'endpoint' is required");
  f.endpoint = NormaliseEndpoint(*endpoint);
  f.method = text("method").value_or("");
  const int delay = number("delayMs", 0);
  if (delay < 0) throw std::invalid_argument("'delayMs' must not be negative");
  f.delay = std::chrono::milliseconds(delay);
  // Zero means no replacement code, so it skips the range check; 100 and 599 pass, 99 and 600 do
  // not.
  f.httpStatus = number("httpStatus", 0);
  if (f.httpStatus != 0 && (f.httpStatus < 100 || f.httpStatus > 599)) {
    throw std::invalid_argument("'httpStatus' must be an HTTP status code");
  }
  f.status = text("status");
  if (auto m = text("message")) f.message = *m;
  const auto body = text("body").value_or("normal");
  if (body == "normal") f.body = Body::Normal;
  else if (body == "non_json") f.body = Body::NonJson;
  else if (body == "truncated") f.body = Body::Truncated;
  else if (body == "empty") f.body = Body::Empty;
  else throw std::invalid_argument("'body' must be normal, non_json, truncated or empty");
  // Unlike the members read through the helpers, a null here is refused, because it is not a
  // boolean.
  if (j.contains("drop")) {
    if (!j["drop"].is_boolean()) throw std::invalid_argument("'drop' must be true or false");
    f.dropConnection = j["drop"].get<bool>();
  }
  // Zero is refused because FaultInjector::Take counts down only positive values, so a fault
  // stored with 0 would never run out.
  f.times = number("times", -1);
  if (f.times == 0 || f.times < -1) throw std::invalid_argument("'times' must be positive or -1");
  return f;
}

}  // namespace test_backend
