#pragma once
// A text field checked against a regular expression: acceptable when the pattern's first match
// covers the whole text. The field's picture shows right or wrong as the child types.
#include <memory>
#include <optional>
#include <string>

#include "app/accounts/correct_input.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"

namespace engine::regex {
class Regex;
}

namespace app::accounts {

class InputFilter_TMP : public engine::Behaviour, public ICorrectInput {
  KL_COMPONENT(InputFilter_TMP, engine::Behaviour)

 public:
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::Image> image;
  engine::Color rightColor = engine::Color::white();
  engine::Color wrongColor = engine::Color::white();
  std::string pattern;

  InputFilter_TMP();
  ~InputFilter_TMP() override;

  void Awake() override;
  void Start() override;
  bool IsInputCorrect(bool allowEmptyValue) override;
  // Colour feedback for the field's new text.
  void Call(const std::string& value);

  static void Reflect(engine::Reflector<InputFilter_TMP>& r);

 private:
  // Compiled on first use; a pattern that does not compile accepts nothing but allowed empties.
  const engine::regex::Regex* Compiled();
  std::string compiledPattern_;
  std::unique_ptr<engine::regex::Regex> regex_;
  bool invalid_ = false;
};

}  // namespace app::accounts
