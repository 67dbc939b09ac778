#pragma once
// A small panel that sends a phone number alone.
#include <string>

#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/ui/input_field.h"

namespace app::profile {

class LinkPhoneNumberPanel : public engine::Behaviour {
  KL_COMPONENT(LinkPhoneNumberPanel, engine::Behaviour)

 public:
  std::string phoneNumber;  // without the "998" prefix
  engine::Ref<engine::InputField> phoneInput;

  void Awake() override;
  void SendPhoneNumber();

  static void Reflect(engine::Reflector<LinkPhoneNumberPanel>& r);

 private:
  engine::Task<void> Send();
};

}  // namespace app::profile
