/*
 * Parses a request body, removes its empty-text members and writes the tree back as text.
 */
#include "core/rest/clear_json_extension.h"

#include "engine/core/log.h"
#include "engine/json/empty_members.h"
#include "engine/json/wire_writer.h"

namespace core::rest {

std::string ClearJsonExtension::ClearEmptyFields(std::string_view json) {
  // With exceptions off, unreadable text gives a discarded value, tested next.
  auto doc = engine::json::Json::parse(json, nullptr, false);
  if (doc.is_discarded()) {
    engine::Log::Error("ClearEmptyFields: the body is not JSON; sent unchanged");
    return std::string(json);
  }
  engine::json::RemoveEmptyTextMembers(doc);
  return engine::json::Dump(doc);
}

}  // namespace core::rest
