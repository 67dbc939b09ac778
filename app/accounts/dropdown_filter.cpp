/*
 * Awake subscribes a listener that only tints the image; validity is not stored but read from the
 * dropdown whenever it is asked for.
 */
#include "app/accounts/dropdown_filter.h"

#include "engine/core/log.h"

namespace app::accounts {

KL_REGISTER(DropdownFilter)

void DropdownFilter::Awake() {
  dropdown = GetComponent<engine::Dropdown>();
  image = GetComponent<engine::Image>();
  if (!dropdown) {
    engine::Log::Errorf("DropdownFilter on '{}' has no Dropdown", name());
    return;
  }
  engine::Ref<DropdownFilter> self(this);
  // Going back to option 0 turns the image white again.
  dropdown->onValueChanged.AddListener([self](int value) {
    if (self && self->image) self->image->color = value == 0 ? engine::Color::white() : self->rightColor;
  });
}

// Without a dropdown this fails, unless empty values are allowed.
bool DropdownFilter::IsInputCorrect(bool allowEmptyValue) { return allowEmptyValue || (dropdown && dropdown->value() != 0); }

void DropdownFilter::Reflect(engine::Reflector<DropdownFilter>& r) {
  r.Field("rightColor", &DropdownFilter::rightColor);
}

}  // namespace app::accounts
