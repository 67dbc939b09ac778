/*
 * Plain records whose static Fields template hands a visitor each member beside its wire name, so
 * one list serves both reading and writing. The record's type is deduced, so the same function
 * takes const and mutable records. The order of the calls is the order of members in written text,
 * and the initial values are what remains when a document lacks a member.
 */
#pragma once
// Small records shaped like the backend's, for the reader and writer tests.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/date_time.h"

namespace sample {

enum class Gender { Unknown = 0, Male = 1, Female = 2 };

struct Empty {
  static void Fields(auto&, auto&) {}
};

struct Profile {
  int playerId = 0;
  std::optional<std::string> role;
  std::string firstName;
  // Not empty by default, so a test can tell a member left alone from one reset to an empty
  // string.
  std::string phoneMobile = "998";
  bool isTasIx = false;
  std::int64_t peopleId = 0;
  double average = 0;
  engine::text::DateTime lastLogin;

  static void Fields(auto& self, auto& f) {
    f("playerId", self.playerId);
    f("role", self.role);
    f("firstName", self.firstName);
    f("phoneMobile", self.phoneMobile);
    f("isTasIx", self.isTasIx);
    f("peopleId", self.peopleId);
    f("average", self.average);
    f("lastLogin", self.lastLogin);
  }
};

struct QuickRegistration {
  Gender gender = Gender::Unknown;
  static void Fields(auto& self, auto& f) { f("gender", self.gender); }
};

struct Row {
  int id = 0;
  std::optional<std::string> name;
  static void Fields(auto& self, auto& f) {
    f("id", self.id);
    f("name", self.name);
  }
};

struct Page {
  int count = 0;
  std::vector<Row> rows;
  std::optional<Row> first;
  std::map<std::string, Row> byKey;
  static void Fields(auto& self, auto& f) {
    f("count", self.count);
    f("rows", self.rows);
    f("first", self.first);
    f("byKey", self.byKey);
  }
};

}  // namespace sample
