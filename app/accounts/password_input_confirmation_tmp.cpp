/*
 * The two fields are compared afresh on each call, so a validity check sees a change in either.
 * The colour is repainted only by changes of the confirmation field, through the listener added in
 * Start.
 */
#include "app/accounts/password_input_confirmation_tmp.h"

#include "app/accounts/field_feedback.h"
#include "engine/core/log.h"

namespace app::accounts {

KL_REGISTER(PasswordInputConfirmation_TMP)

void PasswordInputConfirmation_TMP::Awake() {
  inputField = GetComponent<engine::InputField>();
  image = GetComponent<engine::Image>();
  if (!inputField) engine::Log::Errorf("PasswordInputConfirmation_TMP on '{}' has no InputField", name());
}

void PasswordInputConfirmation_TMP::Start() { SubscribeFeedback(this, inputField); }

bool PasswordInputConfirmation_TMP::IsInputCorrect(bool allowEmptyValue) {
  const std::string text = inputField ? inputField->text() : std::string();
  // This test must come before the comparison: two empty fields are equal and would otherwise pass
  // as filled in.
  if (!allowEmptyValue && text.empty()) return false;
  const std::string password = passwordInputField ? passwordInputField->text() : std::string();
  // With empty values allowed, two empty fields pass, but an empty confirmation beside the
  // password "abc" still fails.
  return text == password;
}

void PasswordInputConfirmation_TMP::Call(const std::string& value) {
  ShowFeedback(this, image, value, rightColor, wrongColor);
}

void PasswordInputConfirmation_TMP::Reflect(engine::Reflector<PasswordInputConfirmation_TMP>& r) {
  r.Field("passwordInputField", &PasswordInputConfirmation_TMP::passwordInputField)
      .Field("rightColor", &PasswordInputConfirmation_TMP::rightColor)
      .Field("wrongColor", &PasswordInputConfirmation_TMP::wrongColor);
}

}  // namespace app::accounts
