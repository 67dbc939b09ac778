#pragma once
// The pages keep their own text properties; an input field's changes are copied into one.
#include <string>

#include "engine/core/object.h"
#include "engine/ui/input_field.h"

namespace app::accounts {

// `property` is a member of `owner`: the copy stops once the owner is gone.
inline void BindText(engine::Object* owner, const engine::Ref<engine::InputField>& field, std::string* property) {
  if (!field) return;
  *property = field->text();
  field->onValueChanged.AddListener([alive = engine::Ref<engine::Object>(owner), property](std::string value) {
    if (alive) *property = std::move(value);
  });
}

}  // namespace app::accounts
