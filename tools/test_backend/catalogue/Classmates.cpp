/*
 * Loads sample players and parent requests from one JSON file, stopping with an exception at the
 * first bad record. Both lists may be absent, but every member of a listed record is required.
 */
#include "tools/test_backend/catalogue/Classmates.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace test_backend {

Classmates Classmates::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read classmates file '" + path + "'");
  std::stringstream text;
  text << in.rdbuf();
  auto root = nlohmann::json::parse(text.str(), nullptr, false);
  auto fail = [&](const std::string& what) { throw std::runtime_error("classmates file '" + path + "': " + what); };
  if (root.is_discarded() || !root.is_object()) fail("not a JSON object");
  // Since fail throws, the lookup after it runs only for a present text. An empty text is
  // accepted.
  auto text_of = [&](const nlohmann::json& o, const char* k) {
    if (!o.contains(k) || !o[k].is_string()) fail(std::string("'") + k + "' must be a text");
    return o[k].get<std::string>();
  };
  // A number written as 3.0 is parsed as floating point and refused.
  auto int_of = [&](const nlohmann::json& o, const char* k) {
    if (!o.contains(k) || !o[k].is_number_integer()) fail(std::string("'") + k + "' must be a whole number");
    return o[k].get<int>();
  };
  Classmates c;
  // An absent list is replaced by an empty array, so the loop simply does not run. Braced values
  // are evaluated left to right, so a record with several faults is reported by its first bad
  // member.
  for (const auto& p : root.value("players", nlohmann::json::array())) {
    if (!p.is_object()) fail("every player must be an object");
    c.players.push_back({text_of(p, "login"), int_of(p, "score"), int_of(p, "spentTime")});
  }
  for (const auto& r : root.value("parentRequests", nlohmann::json::array())) {
    if (!r.is_object()) fail("every parent request must be an object");
    c.parentRequests.push_back({text_of(r, "firstName"), text_of(r, "lastName"), int_of(r, "peopleId")});
  }
  return c;
}

}  // namespace test_backend
