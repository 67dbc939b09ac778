/*
 * Awake runs FillDropdown, which is also exposed by name through Reflect.
 */
#include "app/accounts/country_parser.h"

#include "engine/core/log.h"
#include "engine/ui/dropdown.h"

namespace app::accounts {

KL_REGISTER(CountryParser)

void CountryParser::Awake() { FillDropdown(); }

void CountryParser::FillDropdown() {
  auto* dropdown = GetComponent<engine::Dropdown>();
  if (!dropdown) {
    engine::Log::Errorf("CountryParser on '{}' has no Dropdown", name());
    return;
  }
  // Options already in the dropdown keep their indices and the countries follow; a second call
  // would list them twice.
  dropdown->AddOptions(countries);
}

void CountryParser::Reflect(engine::Reflector<CountryParser>& r) {
  r.Field("countries", &CountryParser::countries);
  r.Method("FillDropdown", &CountryParser::FillDropdown);
}

}  // namespace app::accounts
