/*
 * Turns a record, a list or ready JSON text into a request body at construction. Both constructors
 * clean the text through ClearEmptyFields, and Text() hands out the stored result.
 */
#pragma once
// A JSON request body: UTF-8 text without byte-order mark, cleaned of empty-text members.
#include <string>
#include <string_view>

#include "core/rest/clear_json_extension.h"
#include "engine/json/wire_writer.h"

namespace core::rest {

class JsonContent {
 public:
  static constexpr const char* JsonContentType = "application/json";
  static constexpr const char* MediaTypeWithCharset = "application/json; charset=utf-8";

  template <class T>
    requires engine::json::WireRecord<T> || engine::json::WireList<T>
  explicit JsonContent(const T& o) : text_(ClearJsonExtension::ClearEmptyFields(engine::json::Encode(o))) {}
  // Input that does not parse is kept as given.
  explicit JsonContent(std::string_view jsonString) : text_(ClearJsonExtension::ClearEmptyFields(jsonString)) {}

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace core::rest
