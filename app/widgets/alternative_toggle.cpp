/*
 * Ties toggles to text settings held in one map that every instance shares. Awake takes the stored
 * text for saveKey, pushes it into the control and calls SetValue, which reads the control back,
 * recolours the graphics and updates the map. Only OnDisable writes to the preference store.
 */
#include "app/widgets/alternative_toggle.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"

namespace app::widgets {

KL_REGISTER(AlternativeToggle)

namespace {
struct Loaded {
  bool aviable = false;
  std::map<std::string, std::string> data;
};
Loaded& Values() {
  static Loaded v;
  return v;
}
const char* Text(bool on) { return on ? "True" : "False"; }
}  // namespace

std::string AlternativeToggle::AlternativeToggleDictionary::GetValue(const std::string& key) {
  Loaded& v = Values();
  // Both known settings load together, once. With nothing stored, HD reads "True" and shadow
  // "False"; any other key yields an empty string until SetValue has stored one.
  if (!v.aviable) {
    v.data[settingHd] = engine::PlayerPrefs::GetString(settingHd, Text(boolHd));
    v.data[settingShadow] = engine::PlayerPrefs::GetString(settingShadow, Text(boolShadow));
    v.aviable = true;
  }
  auto it = v.data.find(key);
  return it == v.data.end() ? std::string() : it->second;
}

void AlternativeToggle::AlternativeToggleDictionary::SetValue(const std::string& key, const std::string& value) {
  GetValue(key);  // loads first, so a later first read cannot overwrite the change
  Values().data[key] = value;
}

// Clearing the loaded flag along with the map makes the next GetValue read the store again;
// changes not yet saved are dropped.
void AlternativeToggle::AlternativeToggleDictionary::Reset() { Values() = Loaded(); }

void AlternativeToggle::Awake() {
  std::string stored = AlternativeToggleDictionary::GetValue(saveKey);
  if (stored != "True" && stored != "False") {
    // A key of no known setting, or a stored text that is no truth value: the control's state.
    engine::Log::Warningf("AlternativeToggle: '{}' holds no truth value; keeping the toggle as it is", saveKey);
    engine::Toggle* t = toggle ? toggle.get() : GetComponent<engine::Toggle>();
    value = t ? t->isOn() : defaultValue;
  } else {
    value = stored == "True";
  }
  if (!toggle) toggle = GetComponent<engine::Toggle>();
  // This must come before SetValue, which takes its value from the control and would otherwise
  // replace the stored setting with the control's old state.
  if (engine::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(value);
  SetValue();
}

void AlternativeToggle::SetValue() {
  if (!toggle) {
    engine::Log::Warning("ToggleNotFound");
    toggle = GetComponent<engine::Toggle>();
  }
  // The control wins over the field; without a toggle, the current value is applied and remembered
  // as it is.
  if (engine::Toggle* t = toggle.get()) value = t->isOn();
  for (const auto& g : obsToColor)
    if (engine::Graphic* graphic = g.get()) graphic->color = value ? colorOn : colorOff;
  if (engine::GameObject* off = objectOff.get()) off->SetActive(!value);
  AlternativeToggleDictionary::SetValue(saveKey, Text(value));
}

void AlternativeToggle::OnDisable() {
  if (saveKey.empty()) return;
  engine::PlayerPrefs::SetString(saveKey, Text(value));
  engine::PlayerPrefs::Save();
}

// The class adds no listener to the toggle, so a later change reaches value only when SetValue is
// called from outside; it is registered here by name.
void AlternativeToggle::Reflect(engine::Reflector<AlternativeToggle>& r) {
  r.Field("saveKey", &AlternativeToggle::saveKey)
      .Field("defaultValue", &AlternativeToggle::defaultValue)
      .Field("obsToColor", &AlternativeToggle::obsToColor)
      .Field("colorOn", &AlternativeToggle::colorOn)
      .Field("colorOff", &AlternativeToggle::colorOff)
      .Field("objectOff", &AlternativeToggle::objectOff)
      .Field("value", &AlternativeToggle::value)
      .Field("toggle", &AlternativeToggle::toggle)
      .Method("SetValue", &AlternativeToggle::SetValue);
}

}  // namespace app::widgets
