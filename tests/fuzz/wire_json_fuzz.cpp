// Feeds arbitrary bytes to the reply-envelope decoder, a sample record decoder and the log
// masker. Malformed input may only end in JsonError; whatever decodes must encode and decode
// again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/empty_members.h"
#include "engine/json/member_mask.h"
#include "engine/json/reply_envelope.h"
#include "engine/json/wire_writer.h"

namespace {

enum class Kind { None = 0, One = 1, Two = 2 };

struct Item {
  std::string id;
  std::optional<std::string> name;
  static void Fields(auto& self, auto& f) {
    f("id", self.id);
    f("name", self.name);
  }
};

struct Sample {
  int count = 0;
  std::int64_t big = 0;
  double ratio = 0;
  bool flag = false;
  Kind kind = Kind::None;
  std::optional<std::string> text;
  engine::text::DateTime when;
  std::vector<Item> items;
  std::optional<Item> first;
  std::map<std::string, Item> byId;
  static void Fields(auto& self, auto& f) {
    f("count", self.count);
    f("big", self.big);
    f("ratio", self.ratio);
    f("flag", self.flag);
    f("kind", self.kind);
    f("text", self.text);
    f("when", self.when);
    f("items", self.items);
    f("first", self.first);
    f("byId", self.byId);
  }
};

template <class T>
void DecodeTwice(std::string_view text) {
  using engine::json::DecodeEnvelope;
  using engine::json::Encode;
  std::string once;
  try {
    once = Encode(DecodeEnvelope<T>(text));
  } catch (const engine::json::JsonError&) {
    return;
  }
  // Written output must read back to itself.
  if (Encode(DecodeEnvelope<T>(once)) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  DecodeTwice<int>(text);
  DecodeTwice<std::optional<Sample>>(text);
  DecodeTwice<std::vector<Item>>(text);
  (void)engine::json::MaskMembers(text, {"password", "accessToken", "refreshToken"}, "***");
  try {
    engine::json::Json doc = engine::json::ParseDocument(text);
    engine::json::RemoveEmptyTextMembers(doc);
    (void)engine::json::Dump(doc);
  } catch (const engine::json::JsonError&) {
  }
  return 0;
}
