#pragma once
// How a wire record declares its members, once, for both the writer and the reader:
//
//   struct AuthData {
//     std::optional<std::string> login;
//     std::optional<std::string> password;
//     static void Fields(auto& self, auto& f) { f("login", self.login); f("password", self.password); }
//   };
//
// Members are written in the order Fields names them. A record whose Fields names nothing is
// written as {}.
#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/text/date_time.h"

namespace engine::json {

using Json = nlohmann::ordered_json;

namespace detail {
struct FieldProbe {
  template <class M>
  void operator()(const char*, M&) {}
};

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};
}  // namespace detail

template <class T>
concept WireRecord = std::is_class_v<T> && requires(T& t, const T& c, detail::FieldProbe& p) {
  T::Fields(t, p);
  T::Fields(c, p);
};

template <class T>
concept WireOptional = detail::IsOptional<T>::value;

template <class T>
concept WireList = detail::IsVector<T>::value;

// Maps keyed by text (std::map, std::unordered_map, ...): a JSON object of values.
template <class T>
concept WireMap = !WireRecord<T> && requires(T& m) {
  typename T::key_type;
  typename T::mapped_type;
  requires std::same_as<typename T::key_type, std::string>;
  m.try_emplace(std::string{}, typename T::mapped_type{});
};

template <class T>
concept WireInteger = std::integral<T> && !std::same_as<T, bool>;

}  // namespace engine::json
