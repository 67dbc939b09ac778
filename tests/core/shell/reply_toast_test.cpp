// The text a child sees for a failed call: the backend's own words, or "connection failed, try
// again" in the current language instead of a transport's technical text.
#include "core/shell/reply_toast.h"

#include <gtest/gtest.h>

#include "core/localization/localization.h"
#include "core/rest/rest_client.h"
#include "engine/core/log.h"

namespace core::shell::test {
namespace {

using core::localization::Locale;
using core::localization::Localization;
using core::rest::RestClient;

TEST(ReplyToast, TechnicalTextsBecomeTryAgainInTheCurrentLanguage) {
  const struct {
    Locale locale;
    const char* text;
  } languages[] = {{Locale::Ru, "Не удалось подключиться. Попробуйте ещё раз."},
                   {Locale::Uz, "Ulanib bo'lmadi. Qaytadan urinib ko'ring."},
                   {Locale::En, "Connection failed. Please try again."}};
  const struct {
    const char* status;
    const char* message;
  } failures[] = {
      {RestClient::NoInternetConnectionStatus, "Failed to connect to 127.0.0.1 port 1: Couldn't connect to server"},
      {RestClient::NoInternetConnectionStatus, "Empty reply from server"},
      {RestClient::NoInternetConnectionStatus, RestClient::NoInternetConnectionMessage},
      {RestClient::TaskCanceledStatus, "A task was canceled."},
      {"", ""},  // a reply that was no envelope
  };
  const Locale before = Localization::Instance().currentLocale;
  for (const auto& language : languages) {
    Localization::Instance().currentLocale = language.locale;
    for (const auto& f : failures) {
      engine::LogCapture log;
      EXPECT_EQ(ReplyToastText(f.status, f.message), language.text) << f.message;
      EXPECT_TRUE(log.ContainsSubstring(f.message)) << "the technical text goes to the log";
    }
  }
  Localization::Instance().currentLocale = before;
}

TEST(ReplyToast, TheBackendsOwnMessageIsShownAsItIs) {
  EXPECT_EQ(ReplyToastText("Error", "Неверный пароль"), "Неверный пароль");
  EXPECT_EQ(ReplyToastText(RestClient::SuccessStatus, "Сохранено"), "Сохранено");
}

}  // namespace
}  // namespace core::shell::test
