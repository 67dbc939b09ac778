#pragma once
// A list of labelled options; `value` is the selected index.
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

struct DropdownOption {
  std::string text;
  Ref<Sprite> image;
  static void Reflect(Reflector<DropdownOption>& r);
};

class Dropdown : public Selectable {
  KL_COMPONENT(Dropdown, Selectable)

 public:
  Event<int> onValueChanged;
  Ref<Text> captionText;
  std::vector<DropdownOption> options;

  int value() const { return value_; }
  // Clamped to the options; fires onValueChanged only when the index changes.
  void setValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }

  void ClearOptions();
  void AddOptions(const std::vector<std::string>& labels);
  void AddOptions(const std::vector<DropdownOption>& opts);
  void RefreshShownValue();

  bool IsExpanded() const { return expanded_; }
  void Show();
  void Hide();
  void OnPointerClick();  // opens, or closes an open list

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<Dropdown>& r);

 private:
  void Set(int v, bool notify);
  int value_ = 0;
  bool expanded_ = false;
};

}  // namespace engine
