/*
 * Checks how a reply's headers and body become the values a caller reads: body text decoded by its
 * charset, header lookup, the cutting of received header lines, and the encoding of form fields.
 * The tests fill HttpResponse and HttpHeaders by hand, so no server or client takes part. The
 * table-driven tests name the current row with SCOPED_TRACE, so a failure inside a loop tells
 * which input broke.
 */
#include "engine/net/http_response.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/net/http_request.h"

namespace engine {
namespace {

TEST(HttpResponse, TextIsDecodedByTheReplyCharset) {
  struct Case {
    const char* contentType;
    std::string body;
    std::string text;
  };
  // Without a header or a charset the bytes are taken as UTF-8. The third row loses its leading
  // byte order mark EF BB BF; quotes, a missing space and the case of the parameter name make no
  // difference. The UTF-16 body is given its length, 4, since a plain literal would end at the
  // first zero byte.
  const Case cases[] = {
      {"", "Привет", "Привет"},
      {"application/json", "{\"a\":\"Salom\"}", "{\"a\":\"Salom\"}"},
      {"application/json; charset=utf-8", "\xEF\xBB\xBF{}", "{}"},
      {"text/plain; charset=\"UTF-8\"", "o\xCA\xBBzbek", "o\xCA\xBBzbek"},
      {"text/plain;charset=windows-1251", "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
      {"text/html; Charset=ISO-8859-1", "caf\xE9", "café"},
      {"text/plain; charset=utf-16le", std::string("h\0i\0", 4), "hi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contentType);
    HttpResponse r;
    r.outcome = HttpOutcome::Reply;
    r.body = c.body;
    // An empty contentType stands for a reply with no such header at all, not for a header with an
    // empty value.
    if (*c.contentType) r.headers = {{"content-type", c.contentType}};
    EXPECT_EQ(r.Text(), c.text);
  }
}

TEST(HttpResponse, UnknownCharsetIsLoggedAndReadAsUtf8) {
  LogCapture log;
  HttpResponse r;
  r.body = "plain";
  r.headers = {{"Content-Type", "text/plain; charset=x-no-such-charset"}};
  EXPECT_EQ(r.Text(), "plain");
  EXPECT_TRUE(log.ContainsSubstring("x-no-such-charset"));
}

TEST(HttpResponse, HeaderLookupIgnoresCaseAndTakesTheFirst) {
  HttpResponse r;
  r.headers = {{"Set-Cookie", "a"}, {"set-cookie", "b"}};
  EXPECT_EQ(r.Header("SET-COOKIE"), "a");
  EXPECT_EQ(r.Header("Location"), "");
}

TEST(HttpHeaders, FieldsComeBackAsAddedAndClearEmpties) {
  HttpHeaders h;
  EXPECT_TRUE(h.Empty());
  EXPECT_EQ(h.begin(), h.end());
  const std::string big(70'000, 'v');  // longer than any 16-bit length
  h.Add("A", "");
  // The explicit length 3 keeps the zero byte and the y after it; a plain literal would end at x.
  h.Add("B", std::string_view("x\0y", 3));
  h.Add("Big", big);
  h.Add("a", "second");
  std::vector<std::pair<std::string, std::string>> seen;
  for (const auto& [name, value] : h) seen.emplace_back(name, value);
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{
                      {"A", ""}, {"B", std::string("x\0y", 3)}, {"Big", big}, {"a", "second"}}));
  EXPECT_EQ(h.Size(), 4u);
  EXPECT_EQ(h.Find("a"), "");  // the first of that name, even when empty
  EXPECT_EQ(h.Find("BIG").size(), big.size());
  h.Clear();
  EXPECT_TRUE(h.Empty());
  EXPECT_EQ(h.begin(), h.end());
  EXPECT_EQ(h.Find("A"), "");
}

TEST(HttpHeaders, ReceivedLinesAreCutIntoNameAndValue) {
  struct Case {
    const char* line;
    bool field;
    std::string name;
    std::string value;
  };
  // Only the first colon separates name from value, so "X-Note:\t time: 10:30 \r\n" keeps the
  // later colons and loses just the whitespace around the value. The status line has no colon and
  // the last row is blank, so neither adds a field.
  const Case cases[] = {
      {"Content-Type: text/plain\r\n", true, "Content-Type", "text/plain"},
      {"X-Note:\t time: 10:30 \r\n", true, "X-Note", "time: 10:30"},
      {"X-Empty:\r\n", true, "X-Empty", ""},
      {"Bare-LF: v\n", true, "Bare-LF", "v"},
      {"HTTP/1.1 200 OK\r\n", false, "", ""},
      {"\r\n", false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    HttpHeaders h;
    h.AddLine(c.line);
    // Must stop the test on a mismatch, because *h.begin() below needs a field to be there.
    ASSERT_EQ(h.Size(), c.field ? 1u : 0u);
    if (!c.field) continue;
    const auto [name, value] = *h.begin();
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(h.Find(c.name), c.value);
  }
}

TEST(FormUrlEncode, EscapesEverythingButUnreservedCharacters) {
  EXPECT_EQ(FormUrlEncode({}), "");
  EXPECT_EQ(FormUrlEncode({{"a", ""}}), "a=");
  // A space is written as +, so a real + has to become %2B to stay distinct from it.
  EXPECT_EQ(FormUrlEncode({{"user name", "x+y&z=1"}, {"k", "~-._"}}), "user+name=x%2By%26z%3D1&k=~-._");
  // Escaping works on UTF-8 bytes: я is the two bytes D1 8F and gives two escapes.
  EXPECT_EQ(FormUrlEncode({{"q", "я/?#%"}}), "q=%D1%8F%2F%3F%23%25");
}

}  // namespace
}  // namespace engine
