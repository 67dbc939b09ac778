/*
 * Table tests for two helpers on JSON: one drops members holding an empty string from a parsed
 * tree, the other masks named members directly in the raw text. The masking rows expect everything
 * outside the masked values back unchanged, spacing and escapes included, even when the text is
 * cut short or is not JSON.
 */
#include <gtest/gtest.h>

#include "engine/json/empty_members.h"
#include "engine/json/member_mask.h"
#include "engine/json/wire_writer.h"

namespace {

using engine::json::Json;

TEST(RemoveEmptyTextMembers, Table) {
  struct Row {
    const char* in;
    const char* out;
  } rows[] = {
      {R"({"a":"x","b":""})", R"({"a":"x"})"},
      {R"({"a":"","b":"x"})", R"({"b":"x"})"},
      {R"({"a":"","b":""})", "{}"},
      {R"({"a":null,"b":""})", R"({"a":null})"},
      {R"({"t":"a,,b,}c{,"})", R"({"t":"a,,b,}c{,"})"},  // contents never touched
      {R"({"n":{"x":"","y":[{"z":""},""]}})", R"({"n":{"y":[{},""]}})"},
  };
  for (const auto& r : rows) {
    Json j = Json::parse(r.in);
    // Edits the tree in place. In the last row z goes and leaves {}, but the bare "" beside it
    // stays, since an array element is not a member.
    engine::json::RemoveEmptyTextMembers(j);
    EXPECT_EQ(engine::json::Dump(j), r.out) << r.in;
  }
}

TEST(MaskMembers, Table) {
  struct Row {
    const char* in;
    const char* out;
  } rows[] = {
      {R"({"login":"kid","password":"s3\"cr,et"})", R"({"login":"kid","password":"***"})"},
      {R"({"data":{"accessToken":"A","refreshToken" : "R","type":"Bearer"}})",
       R"({"data":{"accessToken":"***","refreshToken" : "***","type":"Bearer"}})"},
      {R"([{"Password":1},{"password":{"x":"}"}}])", R"([{"Password":"***"},{"password":"***"}])"},
      {R"({"note":"password","pass\u0077ord":"x"})", R"({"note":"password","pass\u0077ord":"***"})"},
      {R"({"password":"cut)", R"({"password":"***")"},
      {"<html>password</html>", "<html>password</html>"},
  };
  for (const auto& r : rows)
    EXPECT_EQ(engine::json::MaskMembers(r.in, {"password", "accessToken", "refreshToken"}, "***"), r.out) << r.in;
}

}  // namespace
