#pragma once

#include <optional>
#include <string>

#include "tools/test_backend/routes/Reply.h"

namespace httplib {
struct Request;
}

namespace test_backend {

// Member checks for request bodies; each throws BadRequest with the member's name.
// Absent texts arrive as null or not at all (empty texts are dropped by the client).
std::optional<std::string> OptionalText(const Json& body, const char* name);
std::string RequireText(const Json& body, const char* name);  // present and not empty
std::optional<int> OptionalInt(const Json& body, const char* name);
int RequireInt(const Json& body, const char* name);
bool RequireBool(const Json& body, const char* name);
// "page=2": a decimal 32-bit number; throws BadRequest when missing or malformed.
int RequireQueryInt(const httplib::Request& req, const char* name);
// A `Gender` name; throws BadRequest for anything else.
std::string CheckGenderName(const std::string& gender);

}  // namespace test_backend
