#pragma once
// The backend's reply envelope {status, message, data}, generic over the type of `data`
// (a number, a record, a list, or nothing). A missing `data` leaves its default.
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/wire_reader.h"

namespace engine::json {

template <class T>
struct ReplyEnvelope {
  std::optional<std::string> status;
  std::optional<std::string> message;
  T data{};

  static void Fields(auto& self, auto& f) {
    f("status", self.status);
    f("message", self.message);
    f("data", self.data);
  }
};

// Throws JsonError for text that is no envelope (not JSON, empty, null, not an object, or a
// `data` that cannot become T).
template <class T>
ReplyEnvelope<T> DecodeEnvelope(std::string_view text) {
  const Json doc = ParseDocument(text);
  if (!doc.is_object()) detail::Fail("$", "the reply is " + detail::KindName(doc) + ", not an envelope");
  ReplyEnvelope<T> out{};
  std::string path = "$";
  Read(doc, out, path);
  return out;
}

}  // namespace engine::json
