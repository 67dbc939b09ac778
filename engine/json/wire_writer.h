#pragma once
// Writes wire records as compact JSON: members in declaration order, absent texts as null,
// enumerations as their integers, dates as ISO 8601. Invalid UTF-8 in texts is written as U+FFFD.
#include <cmath>
#include <string>

#include "engine/json/wire_model.h"
#include "engine/text/date_formats.h"

namespace engine::json {

template <class T>
Json ToJson(const T& v);

namespace detail {
struct FieldWriter {
  Json& obj;
  template <class M>
  void operator()(const char* name, const M& member) {
    obj[name] = ToJson(member);
  }
};
}  // namespace detail

template <class T>
Json ToJson(const T& v) {
  if constexpr (std::same_as<T, Json>) {
    return v;
  } else if constexpr (std::same_as<T, bool>) {
    return Json(v);
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::underlying_type_t<T>>(v));
  } else if constexpr (WireInteger<T>) {
    return Json(v);
  } else if constexpr (std::floating_point<T>) {
    // JSON has no NaN or infinity; null is the only safe spelling.
    return std::isfinite(v) ? Json(static_cast<double>(v)) : Json(nullptr);
  } else if constexpr (std::same_as<T, std::string>) {
    return Json(v);
  } else if constexpr (std::same_as<T, text::DateTime>) {
    return Json(text::FormatIso8601(v));
  } else if constexpr (WireOptional<T>) {
    return v ? ToJson(*v) : Json(nullptr);
  } else if constexpr (WireRecord<T>) {
    Json obj = Json::object();
    detail::FieldWriter w{obj};
    T::Fields(v, w);
    return obj;
  } else if constexpr (WireList<T>) {
    Json arr = Json::array();
    for (const auto& e : v) arr.push_back(ToJson(e));
    return arr;
  } else if constexpr (WireMap<T>) {
    Json obj = Json::object();
    for (const auto& [k, e] : v) obj[k] = ToJson(e);
    return obj;
  } else {
    static_assert(sizeof(T) == 0, "type has no wire JSON form");
  }
}

// Compact text, no blanks.
inline std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

template <class T>
std::string Encode(const T& v) {
  return Dump(ToJson(v));
}

}  // namespace engine::json
