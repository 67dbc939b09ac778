#pragma once
// Appends the country list to the region dropdown on the same object; the id a page sends is
// the chosen option's index over all options.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace app::accounts {

class CountryParser : public engine::Behaviour {
  KL_COMPONENT(CountryParser, engine::Behaviour)

 public:
  std::vector<std::string> countries;

  void Awake() override;
  void FillDropdown();

  static void Reflect(engine::Reflector<CountryParser>& r);
};

}  // namespace app::accounts
