/*
 * Covers how JSON text becomes typed records and which text is refused. Decode hands back the
 * record itself, while TryDecode gives a result that tests false on failure and carries the error
 * and the path to the offending value. DecodeEnvelope reads a status, message and data wrapper
 * around a payload type and throws JsonError when it cannot. The tables pin down null handling,
 * conversions, number ranges, dates and repeated names.
 */
#include "engine/json/wire_reader.h"

#include <gtest/gtest.h>

#include "engine/json/reply_envelope.h"
#include "engine/text/date_formats.h"
#include "sample_models.h"

namespace {

using engine::json::Decode;
using engine::json::DecodeEnvelope;
using engine::json::JsonError;
using engine::json::TryDecode;
using engine::text::DateKind;

TEST(WireReader, MatchesNamesInAnyCaseSkipsUnknownKeepsDefaults) {
  const auto p = Decode<sample::Profile>(R"({"PLAYERID":5,"extra":{"x":[1]},"IsTasIx":true,"role":"Player"})");
  EXPECT_EQ(p.playerId, 5);
  EXPECT_TRUE(p.isTasIx);
  EXPECT_EQ(p.role, "Player");
  EXPECT_EQ(p.phoneMobile, "998");  // missing: constructor default
  EXPECT_EQ(p.firstName, "");
  EXPECT_EQ(p.lastLogin, engine::text::DateTime{});
}

TEST(WireReader, ExactNameWinsOverOtherCase) {
  EXPECT_EQ(Decode<sample::Profile>(R"({"PlayerId":1,"playerId":2})").playerId, 2);
}

// Numbers, booleans and dates refuse null, and the path names the member; optionals, strings and
// containers accept it and end up empty.
TEST(WireReader, NullHandlingTable) {
  struct Row {
    const char* json;
    bool fails;
    const char* path;
  } rows[] = {
      {R"({"playerId":null})", true, "$.playerId"},
      {R"({"isTasIx":null})", true, "$.isTasIx"},
      {R"({"lastLogin":null})", true, "$.lastLogin"},
      {R"({"average":null})", true, "$.average"},
      {R"({"role":null})", false, ""},
      {R"({"firstName":null})", false, ""},
  };
  for (const auto& r : rows) {
    const auto res = TryDecode<sample::Profile>(r.json);
    EXPECT_EQ(!res, r.fails) << r.json;
    if (r.fails) {
      EXPECT_EQ(res.path, r.path) << res.error;
    }
  }
  const auto page = Decode<sample::Page>(R"({"rows":null,"first":null,"byKey":null})");
  EXPECT_TRUE(page.rows.empty());
  EXPECT_FALSE(page.first.has_value());
}

// Range matters as much as type. 2147483648 is one more than a 32-bit int holds, so it fails with
// or without the .0, and 1e300 fits a double but not a 64-bit integer. Numbers inside strings get
// no easier treatment: 1e400 is beyond a double and NaN is not accepted.
TEST(WireReader, ValuesThatCannotBecomeTheFieldFail) {
  struct Row {
    const char* json;
    const char* path;
  } rows[] = {
      {R"({"playerId":1.5})", "$.playerId"},
      {R"({"playerId":"x"})", "$.playerId"},
      {R"({"playerId":2147483648})", "$.playerId"},
      {R"({"playerId":2147483648.0})", "$.playerId"},
      {R"({"peopleId":1e300})", "$.peopleId"},
      {R"({"playerId":{}})", "$.playerId"},
      {R"({"firstName":[1]})", "$.firstName"},
      {R"({"isTasIx":"yes"})", "$.isTasIx"},
      {R"({"lastLogin":"31.01.2020"})", "$.lastLogin"},
      {R"({"lastLogin":5})", "$.lastLogin"},
      {R"({"average":"1e400"})", "$.average"},
      {R"({"average":"NaN"})", "$.average"},
  };
  for (const auto& r : rows) {
    const auto res = TryDecode<sample::Profile>(r.json);
    EXPECT_FALSE(res) << r.json;
    EXPECT_EQ(res.path, r.path) << r.json << " -> " << res.error;
  }
  // Array elements count from zero, so the second row is rows[1]. The error text starts with the
  // same path.
  const auto nested = TryDecode<sample::Page>(R"({"rows":[{"id":1},{"id":null}]})");
  EXPECT_EQ(nested.path, "$.rows[1].id");
  EXPECT_EQ(nested.error, "$.rows[1].id: null is not a whole number");
}

// Scalars of another type are accepted when they convert cleanly: "12" fills an int, 1 a boolean,
// 42 a string and "2.5" a double.
TEST(WireReader, LenientConversionsTable) {
  const auto p = Decode<sample::Profile>(
      R"({"playerId":"12","isTasIx":1,"firstName":42,"peopleId":9007199254740993,"average":"2.5"})");
  EXPECT_EQ(p.playerId, 12);
  // A whole number written with a fraction of zero is that number.
  EXPECT_EQ(Decode<sample::Profile>(R"({"playerId":5.0,"peopleId":-7.0})").playerId, 5);
  EXPECT_EQ(Decode<sample::Profile>(R"({"playerId":5.0,"peopleId":-7.0})").peopleId, -7);
  EXPECT_TRUE(p.isTasIx);
  EXPECT_EQ(p.firstName, "42");
  // This is 2^53 + 1, the first whole number a double cannot hold. A detour through double would
  // give ...992, so the digits must be read as an integer.
  EXPECT_EQ(p.peopleId, 9'007'199'254'740'993);
  EXPECT_EQ(p.average, 2.5);
}

// An offset is subtracted to reach UTC: 18:05:09.75 at +05:00 becomes 13:05:09. Text without a
// zone keeps its clock time and is marked Unspecified. The kind is compared separately because the
// formatted date does not show it: the first and third rows format alike.
TEST(WireReader, DatesKeepZoneKnowledgeAndConvertOffsetsToUtc) {
  struct Row {
    const char* json;
    const char* general;
    DateKind kind;
  } rows[] = {
      {R"({"lastLogin":"2020-01-31T13:05:09Z"})", "01/31/2020 13:05:09", DateKind::Utc},
      {R"({"lastLogin":"2020-01-31T18:05:09.75+05:00"})", "01/31/2020 13:05:09", DateKind::Utc},
      {R"({"lastLogin":"2020-01-31T13:05:09"})", "01/31/2020 13:05:09", DateKind::Unspecified},
      {R"({"lastLogin":"01/31/2020 13:05:09"})", "01/31/2020 13:05:09", DateKind::Unspecified},
      // Other forms the invariant culture reads.
      {R"({"lastLogin":"2030-01-15 13:00:00"})", "01/15/2030 13:00:00", DateKind::Unspecified},
      {R"({"lastLogin":"01/15/2030"})", "01/15/2030 00:00:00", DateKind::Unspecified},
      {R"({"lastLogin":"1/5/2030 1:05 PM"})", "01/05/2030 13:05:00", DateKind::Unspecified},
  };
  for (const auto& r : rows) {
    const auto p = Decode<sample::Profile>(r.json);
    EXPECT_EQ(engine::text::FormatGeneralDate(p.lastLogin), r.general) << r.json;
    EXPECT_EQ(p.lastLogin.kind, r.kind) << r.json;
  }
}

// Each failure is reported at the root, including an object cut short and one followed by a stray
// x. Null is refused here too, although some members accept it.
TEST(WireReader, WrongDocumentsFail) {
  for (const char* bad : {"", "   ", "null", "[]", "[{}]", "42", "\"text\"", "<html>404</html>", "{\"playerId\":1",
                          "{\"a\":1}x"}) {
    const auto res = TryDecode<sample::Profile>(bad);
    EXPECT_FALSE(res) << bad;
    EXPECT_EQ(res.path, "$") << bad;
  }
}

// In a map a repeated key would make one entry silently replace the other, so the whole map is
// refused at its own path. A record takes the last value instead, here 3.
TEST(WireReader, MapWithRepeatedKeyFailsButRecordDoesNot) {
  const auto page = Decode<sample::Page>(R"({"byKey":{"a":{"id":1},"b":{"id":2}}})");
  ASSERT_EQ(page.byKey.size(), 2u);
  EXPECT_EQ(page.byKey.at("b").id, 2);
  const auto dup = TryDecode<sample::Page>(R"({"byKey":{"a":{"id":1},"a":{"id":2}}})");
  EXPECT_FALSE(dup);
  EXPECT_EQ(dup.path, "$.byKey");
  EXPECT_EQ(Decode<sample::Row>(R"({"id":1,"id":3})").id, 3);
}

// A parser that recurses once per bracket could exhaust the stack on 100000 levels. The refusal
// has to arrive as a JsonError, which a caller can catch.
TEST(WireReader, DeepNestingIsRefusedNotOverflowed) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_THROW(engine::json::ParseDocument(deep), JsonError);
}

// Wrapper names match in any case, and absent data leaves the payload's default, 0 for an int.
// Null data needs a payload type that can be empty, such as an optional; for a plain int it is an
// error, as the next test shows.
TEST(ReplyEnvelope, DataShapesTable) {
  const auto n = DecodeEnvelope<int>(R"({"status":"Success","message":"","data":5})");
  EXPECT_EQ(n.status, "Success");
  EXPECT_EQ(n.data, 5);
  const auto absent = DecodeEnvelope<int>(R"({"Status":"Error","Message":"Нет"})");
  EXPECT_EQ(absent.status, "Error");
  EXPECT_EQ(absent.message, "Нет");
  EXPECT_EQ(absent.data, 0);
  const auto rec = DecodeEnvelope<std::optional<sample::Row>>(R"({"status":"Success","data":{"id":3}})");
  ASSERT_TRUE(rec.data.has_value());
  EXPECT_EQ(rec.data->id, 3);
  const auto none = DecodeEnvelope<std::optional<sample::Row>>(R"({"status":"Success","data":null})");
  EXPECT_FALSE(none.data.has_value());
  const auto list = DecodeEnvelope<std::vector<sample::Row>>(R"({"status":"Success","data":[{"id":1},{"id":2}]})");
  EXPECT_EQ(list.data.size(), 2u);
  const auto empty = DecodeEnvelope<sample::Empty>(R"({"status":"Success","data":{}})");
  EXPECT_EQ(empty.status, "Success");
}

// In the last text the missing data would be allowed by itself; the array in place of the status
// text is what makes it fail.
TEST(ReplyEnvelope, UndecodableRepliesFail) {
  for (const char* bad : {"", "null", "[]", "<!DOCTYPE html>", R"({"status":"Success","data":null})",
                          R"({"status":"Success","data":"x"})", R"({"status":["a"]})"})
    EXPECT_THROW(DecodeEnvelope<int>(bad), JsonError) << bad;
}

}  // namespace
