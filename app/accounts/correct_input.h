#pragma once
// A form field's validator: whether the field's current value is acceptable.
namespace app::accounts {

class ICorrectInput {
 public:
  virtual ~ICorrectInput() = default;
  // `allowEmptyValue`: an empty field counts as acceptable.
  virtual bool IsInputCorrect(bool allowEmptyValue) = 0;
};

}  // namespace app::accounts
