/*
 * Keeps the selected index, the caption and the open flag in step. Both value setters go through
 * Set, which clamps, refreshes the caption and then notifies if asked. Changing the options
 * refreshes the caption but raises no event.
 */
#include "engine/ui/dropdown.h"

#include "engine/content/serialize.h"

namespace engine {

KL_REGISTER(Dropdown)

void DropdownOption::Reflect(Reflector<DropdownOption>& r) {
  r.Field("text", &DropdownOption::text).Field("image", &DropdownOption::image);
}

void Dropdown::Reflect(Reflector<Dropdown>& r) {
  r.Field("value", &Dropdown::value_)
      .Field("options", &Dropdown::options)
      .Field("captionText", &Dropdown::captionText)
      .Field("onValueChanged", &Dropdown::onValueChanged);
  r.Method("set_value", &Dropdown::setValue);
}

void Dropdown::Set(int v, bool notify) {
  // With three options, 7 becomes 2 and -1 becomes 0. The empty case is split off because clamp
  // needs an upper bound that is not below the lower one.
  int c = options.empty() ? 0 : std::clamp(v, 0, int(options.size()) - 1);
  if (c == value_) return;
  value_ = c;
  // Done before the event, so listeners find the caption already updated.
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(c);
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& labels) {
  for (const auto& l : labels) options.push_back({l, nullptr});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& opts) {
  options.insert(options.end(), opts.begin(), opts.end());
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  Text* t = captionText.get();
  if (!t) return;
  // Index 0 is out of range when there are no options, and the caption is then blank.
  t->setText(value_ >= 0 && value_ < int(options.size()) ? options[size_t(value_)].text : std::string());
}

void Dropdown::Show() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  expanded_ = true;
}

void Dropdown::Hide() { expanded_ = false; }

void Dropdown::OnPointerClick() {
  // Closing skips the checks in Show, so an open list can still be closed once the control stops
  // being interactable.
  if (expanded_) Hide();
  else Show();
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  expanded_ = false;
}

}  // namespace engine
