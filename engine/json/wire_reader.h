#pragma once
// Reads wire records leniently, the way the backend's replies are meant to be read: member
// names match without regard to letter case, unknown members are skipped, missing members keep
// the record's defaults. A value that cannot become the field's type fails with JsonError
// carrying the member's path: null into a number, flag, enumeration or date fails; null into an
// optional, a text, a record or a list gives none (empty). A map whose JSON object repeats a key
// fails.
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/json_error.h"
#include "engine/json/wire_model.h"

namespace engine::json {

// Parses one JSON document without throwing on malformed text. Throws JsonError for text that
// is not JSON (empty included) or nests deeper than kMaxDepth.
Json ParseDocument(std::string_view text);
inline constexpr int kMaxDepth = 200;

namespace detail {
// Scalar readers; `path` names the value in errors.
bool ReadBool(const Json& j, const std::string& path);
std::int64_t ReadInteger(const Json& j, const std::string& path, std::int64_t min, std::int64_t max);
std::uint64_t ReadUnsigned(const Json& j, const std::string& path, std::uint64_t max);
double ReadDouble(const Json& j, const std::string& path);
std::string ReadText(const Json& j, const std::string& path);
text::DateTime ReadDate(const Json& j, const std::string& path);
// Exact name first, then any letter case; null when the object lacks it.
const Json* FindMember(const Json& obj, std::string_view name);
bool HasRepeatedKey(const Json& obj);
[[noreturn]] void Fail(const std::string& path, const std::string& reason);
std::string KindName(const Json& j);
}  // namespace detail

template <class T>
void Read(const Json& j, T& out, std::string& path);

namespace detail {
struct FieldReader {
  const Json& obj;
  std::string& path;
  template <class M>
  void operator()(const char* name, M& member) {
    const Json* v = FindMember(obj, name);
    if (!v) return;
    const size_t n = path.size();
    path += '.';
    path += name;
    Read(*v, member, path);
    path.resize(n);
  }
};
}  // namespace detail

template <class T>
void Read(const Json& j, T& out, std::string& path) {
  if constexpr (std::same_as<T, Json>) {
    out = j;
  } else if constexpr (std::same_as<T, bool>) {
    out = detail::ReadBool(j, path);
  } else if constexpr (std::is_enum_v<T>) {
    using U = std::underlying_type_t<T>;
    if constexpr (std::is_signed_v<U>) {
      out = static_cast<T>(detail::ReadInteger(j, path, std::numeric_limits<U>::min(), std::numeric_limits<U>::max()));
    } else {
      out = static_cast<T>(detail::ReadUnsigned(j, path, std::numeric_limits<U>::max()));
    }
  } else if constexpr (WireInteger<T>) {
    if constexpr (std::is_signed_v<T>) {
      out = static_cast<T>(detail::ReadInteger(j, path, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else {
      out = static_cast<T>(detail::ReadUnsigned(j, path, std::numeric_limits<T>::max()));
    }
  } else if constexpr (std::floating_point<T>) {
    out = static_cast<T>(detail::ReadDouble(j, path));
  } else if constexpr (std::same_as<T, std::string>) {
    out = detail::ReadText(j, path);
  } else if constexpr (std::same_as<T, text::DateTime>) {
    out = detail::ReadDate(j, path);
  } else if constexpr (WireOptional<T>) {
    if (j.is_null()) {
      out.reset();
    } else {
      out.emplace();
      Read(j, *out, path);
    }
  } else if constexpr (WireRecord<T>) {
    if (j.is_null()) {
      out = T{};
      return;
    }
    if (!j.is_object()) detail::Fail(path, "expected an object, found " + detail::KindName(j));
    detail::FieldReader r{j, path};
    T::Fields(out, r);
  } else if constexpr (WireList<T>) {
    out.clear();
    if (j.is_null()) return;
    if (!j.is_array()) detail::Fail(path, "expected a list, found " + detail::KindName(j));
    out.reserve(j.size());
    const size_t n = path.size();
    for (size_t i = 0; i < j.size(); ++i) {
      path += '[' + std::to_string(i) + ']';
      Read(j[i], out.emplace_back(), path);
      path.resize(n);
    }
  } else if constexpr (WireMap<T>) {
    out.clear();
    if (j.is_null()) return;
    if (!j.is_object()) detail::Fail(path, "expected an object, found " + detail::KindName(j));
    if (detail::HasRepeatedKey(j)) detail::Fail(path, "a key appears more than once");
    const size_t n = path.size();
    for (const auto& [key, value] : j.items()) {
      path += '.';
      path += key;
      typename T::mapped_type v{};
      Read(value, v, path);
      out.try_emplace(key, std::move(v));
      path.resize(n);
    }
  } else {
    static_assert(sizeof(T) == 0, "type has no wire JSON form");
  }
}

// Reads a whole document into a T. The literal null, and a document of the wrong shape, fail.
template <class T>
T Decode(std::string_view text) {
  const Json doc = ParseDocument(text);
  if (doc.is_null()) detail::Fail("$", "the document is null");
  T out{};
  std::string path = "$";
  Read(doc, out, path);
  return out;
}

template <class T>
struct DecodeResult {
  std::optional<T> value;
  std::string error;  // "$.data.coins: null is not a whole number"
  std::string path;
  explicit operator bool() const { return value.has_value(); }
};

template <class T>
DecodeResult<T> TryDecode(std::string_view text) {
  DecodeResult<T> r;
  try {
    r.value = Decode<T>(text);
  } catch (const JsonError& e) {
    r.error = e.what();
    r.path = e.Path();
  }
  return r;
}

}  // namespace engine::json
