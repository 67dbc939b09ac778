/*
 * Pins the exact text Encode produces for records, containers and bare values: members in the
 * order Fields names them, no spaces, and an explicit null for an optional without a value.
 */
#include "engine/json/wire_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sample_models.h"

namespace {

using engine::json::Encode;

TEST(WireWriter, WritesMembersInDeclarationOrderCompactly) {
  sample::Profile p;
  p.playerId = 7;
  p.firstName = "Ёжик";
  p.peopleId = 9'007'199'254'740'993;
  p.average = 0.1;
  EXPECT_EQ(Encode(p),
            R"({"playerId":7,"role":null,"firstName":"Ёжик","phoneMobile":"998","isTasIx":false,)"
            R"("peopleId":9007199254740993,"average":0.1,"lastLogin":"0001-01-01T00:00:00"})");
}

TEST(WireWriter, ValueFormsTable) {
  sample::Page page;
  page.rows = {{1, "a"}, {2, std::nullopt}};
  EXPECT_EQ(Encode(sample::Empty{}), "{}");
  EXPECT_EQ(Encode(sample::QuickRegistration{sample::Gender::Female}), R"({"gender":2})");
  EXPECT_EQ(Encode(page), R"({"count":0,"rows":[{"id":1,"name":"a"},{"id":2,"name":null}],"first":null,"byKey":{}})");
  EXPECT_EQ(Encode(std::vector<int>{}), "[]");
  EXPECT_EQ(Encode(1.0), "1.0");
  EXPECT_EQ(Encode(1e300), "1e+300");
  // JSON has no NaN, so null stands in for it. The reader refuses null for a double, so this value
  // does not survive a round trip.
  EXPECT_EQ(Encode(std::numeric_limits<double>::quiet_NaN()), "null");
  EXPECT_EQ(Encode(std::string("a\"b\\\n")), R"("a\"b\\\n")");
}

TEST(WireWriter, InvalidUtf8IsWrittenAsReplacementNotAnError) {
  // The byte FF cannot occur in UTF-8; it becomes EF BF BD, the encoding of U+FFFD, and its
  // neighbours stay.
  EXPECT_EQ(Encode(std::string("a\xFFz")), "\"a\xEF\xBF\xBDz\"");
}

}  // namespace
