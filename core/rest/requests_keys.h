#pragma once
// Status and message texts shared by the account pages.
namespace core::rest {

struct RequestsKeys {
  static constexpr const char* StatusSuccess = "Success";
  static constexpr const char* StatusFail = "fail";
  static constexpr const char* ServerIsNotAvailable = "Не могу подключиться, проверьте интернет соединение";
  static constexpr const char* FailedLoginWithFacebook = "Не удалось войти используя Фейсбук";
  static constexpr const char* WaitingResponse = "Жду окончания проверки";
};

}  // namespace core::rest
