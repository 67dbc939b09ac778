#pragma once
// A dropdown as a validator: acceptable once an option other than the unchosen first is picked.
#include "app/accounts/correct_input.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"

namespace app::accounts {

class DropdownFilter : public engine::Behaviour, public ICorrectInput {
  KL_COMPONENT(DropdownFilter, engine::Behaviour)

 public:
  engine::Ref<engine::Dropdown> dropdown;
  engine::Ref<engine::Image> image;
  engine::Color rightColor = engine::Color::white();

  void Awake() override;
  bool IsInputCorrect(bool allowEmptyValue) override;

  static void Reflect(engine::Reflector<DropdownFilter>& r);
};

}  // namespace app::accounts
