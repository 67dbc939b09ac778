/*
 * Validity checks come in through ICorrectInput, while the field's own changes come in through
 * Call and only set the colour; no result is stored between them.
 */
#pragma once
// The repeated password: acceptable when it equals the password field exactly.
#include <string>

#include "app/accounts/correct_input.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"

namespace app::accounts {

class PasswordInputConfirmation_TMP : public engine::Behaviour, public ICorrectInput {
  KL_COMPONENT(PasswordInputConfirmation_TMP, engine::Behaviour)

 public:
  // Set through Reflect, unlike inputField and image, which Awake takes from this object.
  engine::Ref<engine::InputField> passwordInputField;
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::Image> image;
  engine::Color rightColor = engine::Color::white();
  engine::Color wrongColor = engine::Color::white();

  void Awake() override;
  void Start() override;
  bool IsInputCorrect(bool allowEmptyValue) override;
  // Public because the listener made by SubscribeFeedback calls it from outside the class.
  void Call(const std::string& value);

  static void Reflect(engine::Reflector<PasswordInputConfirmation_TMP>& r);
};

}  // namespace app::accounts
