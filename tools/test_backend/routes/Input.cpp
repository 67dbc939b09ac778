/*
 * Reads single members and query values for the route handlers and throws BadRequest on the first
 * rule broken. The Require functions for texts and numbers build on their Optional counterparts,
 * so type and range rules live in one place.
 */
#include "tools/test_backend/routes/Input.h"

#include <httplib.h>

#include <charconv>
#include <limits>

namespace test_backend {

namespace {
std::string Name(const char* name) { return std::string("'") + name + "'"; }
}  // namespace

// Null counts as absent. An empty text is returned as it is; only RequireText refuses it.
std::optional<std::string> OptionalText(const Json& body, const char* name) {
  if (!body.contains(name) || body[name].is_null()) return std::nullopt;
  if (!body[name].is_string()) throw BadRequest("Member " + Name(name) + " must be a text");
  return body[name].get<std::string>();
}

std::string RequireText(const Json& body, const char* name) {
  auto value = OptionalText(body, name);
  if (!value || value->empty()) throw BadRequest("Member " + Name(name) + " is required");
  return *value;
}

std::optional<int> OptionalInt(const Json& body, const char* name) {
  // Unlike for texts, a null is not treated as absent and fails the number check below.
  if (!body.contains(name)) return std::nullopt;
  const auto& v = body[name];
  if (!v.is_number_integer()) throw BadRequest("Member " + Name(name) + " must be a whole number");
  // Each value is compared in its own signedness. Read as signed, 18446744073709551615 would turn
  // into -1 and pass; as unsigned it is refused, like 3000000000.
  if (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::numeric_limits<int>::max()
                             : (v.get<std::int64_t>() > std::numeric_limits<int>::max() ||
                                v.get<std::int64_t>() < std::numeric_limits<int>::min())) {
    throw BadRequest("Member " + Name(name) + " is out of range");
  }
  return static_cast<int>(v.get<std::int64_t>());
}

int RequireInt(const Json& body, const char* name) {
  auto value = OptionalInt(body, name);
  if (!value) throw BadRequest("Member " + Name(name) + " is required");
  return *value;
}

// Only JSON booleans count; 1 and "true" are refused.
bool RequireBool(const Json& body, const char* name) {
  if (!body.contains(name)) throw BadRequest("Member " + Name(name) + " is required");
  if (!body[name].is_boolean()) throw BadRequest("Member " + Name(name) + " must be true or false");
  return body[name].get<bool>();
}

int RequireQueryInt(const httplib::Request& req, const char* name) {
  if (!req.has_param(name)) throw BadRequest("Query parameter " + Name(name) + " is required");
  const std::string text = req.get_param_value(name);
  int value = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12a" leaves p before the end and is
  // refused. "-5" passes, while "+5" and " 5" do not.
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) {
    throw BadRequest("Query parameter " + Name(name) + " must be a whole number");
  }
  return value;
}

// The comparison is case-sensitive, so "male" is refused.
std::string CheckGenderName(const std::string& gender) {
  if (gender == "Unknown" || gender == "Male" || gender == "Female") return gender;
  throw BadRequest("Member 'gender' must be Unknown, Male or Female");
}

}  // namespace test_backend
