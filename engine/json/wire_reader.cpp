#include "engine/json/wire_reader.h"

#include <charconv>
#include <cmath>
#include <type_traits>
#include <unordered_set>

#include "engine/text/case_mapping.h"
#include "engine/text/date_formats.h"
#include "engine/text/invariant_number.h"

namespace engine::json {

namespace {

// Set on an object whose text repeated a key; the parser keeps only one value per key, so the
// repetition is remembered in the tree for the map reader. No text member can hold this name's
// leading byte pair in valid wire data.
constexpr const char* kRepeatedKeyMarker = "\x01kl-repeated-key";

struct Frame {
  bool isObject = false;
  bool repeated = false;
  std::unordered_set<std::string> keys;
};

}  // namespace

Json ParseDocument(std::string_view text) {
  std::vector<Frame> frames;
  bool tooDeep = false;
  auto callback = [&](int depth, Json::parse_event_t event, Json& parsed) {
    using E = Json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        if (depth >= kMaxDepth) tooDeep = true;
        frames.push_back(Frame{event == E::object_start, false, {}});
        break;
      case E::key:
        if (!frames.empty() && !frames.back().keys.insert(parsed.get<std::string>()).second) frames.back().repeated = true;
        break;
      case E::object_end:
      case E::array_end:
        if (!frames.empty()) {
          if (frames.back().repeated && parsed.is_object()) parsed[kRepeatedKeyMarker] = true;
          frames.pop_back();
        }
        break;
      case E::value:
        break;
    }
    return !tooDeep;
  };
  Json doc = Json::parse(text.begin(), text.end(), callback, /*allow_exceptions=*/false);
  if (tooDeep) detail::Fail("$", "the document nests too deeply");
  if (doc.is_discarded()) detail::Fail("$", text.empty() ? "the document is empty" : "the document is not JSON");
  return doc;
}

namespace detail {

void Fail(const std::string& path, const std::string& reason) { throw JsonError(path, reason); }

std::string KindName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "a list";
    case Json::value_t::string: return "a text";
    case Json::value_t::boolean: return "a flag";
    case Json::value_t::number_float: return "a fraction";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a whole number";
    default: return "an unknown value";
  }
}

bool ReadBool(const Json& j, const std::string& path) {
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number_integer()) return j.get<std::int64_t>() != 0;
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (text::EqualsIgnoreCase(s, "true")) return true;
    if (text::EqualsIgnoreCase(s, "false")) return false;
  }
  Fail(path, KindName(j) + " is not a flag");
}

namespace {
template <class I>
std::optional<I> ParseWhole(const std::string& s) {
  I v{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// 5.0 is the whole number 5; 5.5 is none.
template <class I>
std::optional<I> WholeFromFloat(double d, const std::string& path) {
  if (!std::isfinite(d) || std::trunc(d) != d) return std::nullopt;
  // 2^63 and 2^64 are exact doubles: anything at or past them does not fit.
  const double limit = std::is_signed_v<I> ? 9223372036854775808.0 : 18446744073709551616.0;
  if (d >= limit || d < (std::is_signed_v<I> ? -limit : 0.0)) Fail(path, "the number is out of range");
  return static_cast<I>(d);
}
}  // namespace

std::int64_t ReadInteger(const Json& j, const std::string& path, std::int64_t min, std::int64_t max) {
  std::optional<std::int64_t> v;
  if (j.is_number_integer() && !j.is_number_unsigned()) {
    v = j.get<std::int64_t>();
  } else if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) v = static_cast<std::int64_t>(u);
    else Fail(path, "the number is out of range");
  } else if (j.is_number_float()) {
    v = WholeFromFloat<std::int64_t>(j.get<double>(), path);
  } else if (j.is_string()) {
    v = ParseWhole<std::int64_t>(j.get_ref<const std::string&>());
  }
  if (!v) Fail(path, KindName(j) + " is not a whole number");
  if (*v < min || *v > max) Fail(path, "the number is out of range");
  return *v;
}

std::uint64_t ReadUnsigned(const Json& j, const std::string& path, std::uint64_t max) {
  std::optional<std::uint64_t> v;
  if (j.is_number_unsigned()) {
    v = j.get<std::uint64_t>();
  } else if (j.is_number_integer()) {
    Fail(path, "the number is out of range");
  } else if (j.is_number_float()) {
    v = WholeFromFloat<std::uint64_t>(j.get<double>(), path);
  } else if (j.is_string()) {
    v = ParseWhole<std::uint64_t>(j.get_ref<const std::string&>());
  }
  if (!v) Fail(path, KindName(j) + " is not a whole number");
  if (*v > max) Fail(path, "the number is out of range");
  return *v;
}

double ReadDouble(const Json& j, const std::string& path) {
  std::optional<double> v;
  if (j.is_number()) {
    v = j.get<double>();
  } else if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    // Group separators are not part of a JSON number's text form.
    if (s.find(',') == std::string::npos) v = text::ParseInvariantDouble(s);
  }
  if (!v) Fail(path, KindName(j) + " is not a number");
  // NaN and infinity have no JSON form, so they could never be written back.
  if (!std::isfinite(*v)) Fail(path, "the number is not finite");
  return *v;
}

std::string ReadText(const Json& j, const std::string& path) {
  if (j.is_null()) return {};
  if (j.is_string()) return j.get<std::string>();
  if (j.is_number() || j.is_boolean()) return j.dump();
  Fail(path, KindName(j) + " is not a text");
}

text::DateTime ReadDate(const Json& j, const std::string& path) {
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (auto d = text::ParseIso8601(s)) return *d;
    if (auto d = text::ParseInvariantDate(s)) return *d;
    Fail(path, "'" + s + "' is not a date");
  }
  Fail(path, KindName(j) + " is not a date");
}

const Json* FindMember(const Json& obj, std::string_view name) {
  const auto it = obj.find(name);
  if (it != obj.end()) return &*it;
  for (const auto& [key, value] : obj.items())
    if (text::EqualsIgnoreCase(key, name)) return &value;
  return nullptr;
}

bool HasRepeatedKey(const Json& obj) { return obj.contains(kRepeatedKeyMarker); }

}  // namespace detail
}  // namespace engine::json
