// Request bodies and reply data as they travel: empty-member rules, field order, defaults.
#include <gtest/gtest.h>

#include "core/rest/account_models.h"
#include "core/rest/clear_json_extension.h"
#include "core/rest/jsend.h"
#include "core/rest/json_content.h"
#include "core/rest/profile_models.h"
#include "engine/json/wire_reader.h"

namespace core::rest {
namespace {

// Pins the JSON text of request bodies and the decoding of replies. ClearEmptyFields removes
// members whose value is an empty text, JsonContent's output shows the same removal, and Decode
// and TryDecode read envelopes back. The table compares exact text: empty members go at any depth,
// while nulls, empty list entries and commas or braces inside texts stay.
TEST(ClearEmptyFields, DropsEmptyTextMembersStructurallyAndLeavesTextContentsAlone) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {R"({"a":"x","b":""})", R"({"a":"x"})"},                          // last empty
      {R"({"a":"","b":"x"})", R"({"b":"x"})"},                          // first empty
      {R"({"a":"x","b":"","c":1})", R"({"a":"x","c":1})"},              // middle empty
      {R"({"a":"","b":""})", R"({})"},                                  // all empty
      {R"({"a":null,"b":""})", R"({"a":null})"},                        // null stays
      {R"({})", R"({})"},                                               // NoData
      {R"({"o":{"x":"","y":2},"l":[{"z":""},"",3]})", R"({"o":{"y":2},"l":[{},"",3]})"},  // nested
      {R"({"t":"a,,b","u":"c,}","v":"{,d","w":"\"a\":\"\""})", R"({"t":"a,,b","u":"c,}","v":"{,d","w":"\"a\":\"\""})"},
      {R"({"name with blank":""})", R"({})"},
  };
  for (const auto& c : cases) EXPECT_EQ(ClearJsonExtension::ClearEmptyFields(c.in), c.out) << c.in;
}

// The text holds ",,}" on purpose: a clean-up by plain text replacement would alter it.
TEST(ClearEmptyFields, NonJsonTextIsReturnedUnchanged) {
  EXPECT_EQ(ClearJsonExtension::ClearEmptyFields("not json,,}"), "not json,,}");
}

TEST(JsonContent, WritesFieldsInOrderWithAbsentTextsAsNullAndEnumsAsIntegers) {
  QuickRegistrationData quick;
  quick.gender = Gender::Female;
  EXPECT_EQ(JsonContent(quick).Text(), R"({"gender":2})");

  // Only the name is set; 1950 and 1 are the type's own defaults and are still written.
  ShortPlayerData shortData;
  shortData.firstName = "Ali";
  EXPECT_EQ(JsonContent(shortData).Text(), R"({"firstName":"Ali","birthYear":1950,"countryId":1})");

  RegistrationData reg;
  reg.login = "kid";
  // An empty password is left out of the body, while the unset gender is written as null.
  reg.password = "";
  EXPECT_EQ(JsonContent(reg).Text(),
            R"({"login":"kid","gender":null,"birthYear":0,"continentId":0,"userRole":"Player"})");

  EXPECT_EQ(JsonContent(NoData::Empty()).Text(), "{}");
  AuthData auth;
  auth.login = "a,,b";
  auth.password = "p,}";
  EXPECT_EQ(JsonContent(auth).Text(), R"({"login":"a,,b","password":"p,}"})");
}

// Member names match in any case, unknown members are skipped, and missing ones keep their
// defaults, such as "998" for the phone.
TEST(WireRead, ProfileDefaultsCaseAndExtraMembers) {
  auto ok = engine::json::Decode<Jsend<std::optional<PlayerData>>>(
      R"({"Status":"Success","message":"m","data":{"FIRSTNAME":"Ann","extra":[1,2],"coins":7}})");
  ASSERT_TRUE(ok.data);
  EXPECT_EQ(ok.status, "Success");
  EXPECT_EQ(ok.data->firstName, "Ann");
  EXPECT_EQ(ok.data->phoneMobile, "998");
  EXPECT_EQ(ok.data->lastName, "");
  EXPECT_EQ(ok.data->coins, 7);
  EXPECT_FALSE(ok.data->role.has_value());

  // A member may be missing, but an explicit null for a plain number fails the whole decode.
  EXPECT_FALSE(engine::json::TryDecode<Jsend<std::optional<PlayerData>>>(R"({"status":"Success","data":{"coins":null}})"));
  EXPECT_FALSE(engine::json::TryDecode<Jsend<int>>(R"({"status":"Success","data":null})"));
  // An envelope has to be a JSON object, even when no data is expected.
  EXPECT_FALSE(engine::json::TryDecode<Jsend<NoData>>("null"));
  EXPECT_FALSE(engine::json::TryDecode<Jsend<NoData>>("[]"));
  EXPECT_FALSE(engine::json::TryDecode<Jsend<NoData>>(""));
}

}  // namespace
}  // namespace core::rest
