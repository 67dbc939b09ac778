/*
 * The same check serves two callers: IsInputCorrect answers whoever asks for validity, and each
 * change of the field reaches Call, which colours the picture from it. Compiled keeps the last
 * result, good or bad, beside the pattern it came from, so repeated checks compile again only when
 * the pattern changes.
 */
#include "app/accounts/input_filter_tmp.h"

#include "app/accounts/field_feedback.h"
#include "engine/core/log.h"
#include "engine/regex/regex.h"

namespace app::accounts {

KL_REGISTER(InputFilter_TMP)

InputFilter_TMP::InputFilter_TMP() = default;
// Defined here, where Regex is a complete type, as destroying the unique_ptr requires.
InputFilter_TMP::~InputFilter_TMP() = default;

void InputFilter_TMP::Awake() {
  inputField = GetComponent<engine::InputField>();
  image = GetComponent<engine::Image>();
  if (!inputField) engine::Log::Errorf("InputFilter_TMP on '{}' has no InputField", name());
}

void InputFilter_TMP::Start() { SubscribeFeedback(this, inputField); }

const engine::regex::Regex* InputFilter_TMP::Compiled() {
  if (regex_ && compiledPattern_ == pattern) return regex_.get();
  // A failure is remembered too, or each check would compile again and log the same error.
  if (invalid_ && compiledPattern_ == pattern) return nullptr;
  compiledPattern_ = pattern;
  std::string error;
  auto r = engine::regex::Regex::TryCreate(pattern, &error);
  invalid_ = !r;
  if (!r) {
    engine::Log::Errorf("InputFilter_TMP on '{}': the pattern '{}' does not compile: {}", name(), pattern, error);
    // compiledPattern_ already names the new pattern, so a regex kept from the old one would be
    // returned by the next call.
    regex_.reset();
    return nullptr;
  }
  regex_ = std::make_unique<engine::regex::Regex>(std::move(*r));
  return regex_.get();
}

bool InputFilter_TMP::IsInputCorrect(bool allowEmptyValue) {
  const std::string text = inputField ? inputField->text() : std::string();
  if (!allowEmptyValue && text.empty()) return false;
  const engine::regex::Regex* regex = Compiled();
  // No match counts as length 0, so an empty text that got here passes.
  const size_t length = regex ? regex->Match(text).length : 0;
  if (!regex && !text.empty()) return false;
  // With the pattern [0-9]+, "123" matches 3 of 3 characters and passes, while "12a" matches 2 of
  // 3 and fails.
  return length == text.size();
}

void InputFilter_TMP::Call(const std::string& value) { ShowFeedback(this, image, value, rightColor, wrongColor); }

void InputFilter_TMP::Reflect(engine::Reflector<InputFilter_TMP>& r) {
  r.Field("rightColor", &InputFilter_TMP::rightColor)
      .Field("wrongColor", &InputFilter_TMP::wrongColor)
      .Field("pattern", &InputFilter_TMP::pattern);
}

}  // namespace app::accounts
