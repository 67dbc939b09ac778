/*
 * Checks that two addresses have the same Origin exactly when scheme, host and port agree, and
 * that addresses other than http and https have none.
 */
#include "engine/net/origin.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Origin, SameServerComparison) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  // A left-out port counts as the scheme's default, 443 for https and 80 for http. In the row with
  // @, the text before it is user information, so the host is evil.test although the address
  // starts like the other one.
  const Case cases[] = {
      {"https://api.example.com/v1/", "https://api.example.com/people/profile?x=1", true},
      {"HTTPS://API.Example.COM/", "https://api.example.com/", true},
      {"https://api.example.com/", "https://api.example.com:443/", true},
      {"http://api.example.com/", "http://api.example.com:80/", true},
      {"https://api.example.com/", "http://api.example.com/", false},
      {"https://api.example.com/", "https://api.example.com:8443/", false},
      {"https://api.example.com/", "https://cdn.example.com/", false},
      {"https://api.example.com/", "https://api.example.com.evil.test/", false},
      {"https://api.example.com/", "https://evil.test/?https://api.example.com/", false},
      {"https://api.example.com/", "https://api.example.com@evil.test/", false},
      {"https://[::1]:8080/", "https://[::1]:8080/x", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    auto a = Origin::Parse(c.a);
    auto b = Origin::Parse(c.b);
    // Both must have parsed before they are dereferenced below.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a == *b, c.same);
  }
}

TEST(Origin, NoOriginForNonWebAddresses) {
  // The first three have no scheme; the last two have one that is not for the web.
  for (const char* url : {"", "api.example.com/x", "/relative/path", "file:///etc/passwd", "ftp://example.com/"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(Origin::Parse(url).has_value());
  }
}

}  // namespace
}  // namespace engine
