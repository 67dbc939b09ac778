/*
 * SubscribeFeedback routes a field's change event to the validator's Call, and ShowFeedback, run
 * from there, asks the same validator which colour to show.
 */
#pragma once
// The colour feedback both text validators give: white while empty, else right or wrong.
#include <string>

#include "app/accounts/correct_input.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"

namespace app::accounts {

// The value settles only the empty case; IsInputCorrect reads the field's own text, so the field
// must already hold the new value here.
template <class Validator>
void ShowFeedback(Validator* v, const engine::Ref<engine::Image>& image, const std::string& value,
                  const engine::Color& right, const engine::Color& wrong) {
  if (!image) return;
  if (value.empty()) image->color = engine::Color::white();
  else image->color = v->IsInputCorrect(true) ? right : wrong;
}

template <class Validator>
void SubscribeFeedback(Validator* v, const engine::Ref<engine::InputField>& field) {
  if (!field) return;
  engine::Ref<Validator> self(v);
  field->onValueChanged.AddListener([self](std::string value) {
    if (self) self->Call(value);
  });
}

}  // namespace app::accounts
