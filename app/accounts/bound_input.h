#pragma once
// The pages keep their own text properties; an input field's changes are copied into one.
#include <string>

#include "engine/core/object.h"
#include "engine/ui/input_field.h"

namespace app::accounts {

inline void BindText(const engine::Ref<engine::InputField>& field, std::string* property) {
  if (!field) return;
  *property = field->text();
  field->onValueChanged.AddListener([property](std::string value) { *property = std::move(value); });
}

}  // namespace app::accounts
