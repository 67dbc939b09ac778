#pragma once
// A settings toggle kept in the preference store as "True" or "False": the in-memory value changes
// with the control, the store is written when the toggle's object is disabled.
#include <map>
#include <string>
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"

namespace app::widgets {

class AlternativeToggle : public engine::Behaviour {
  KL_COMPONENT(AlternativeToggle, engine::Behaviour)

 public:
  // The values in memory, loaded from the store on first use.
  struct AlternativeToggleDictionary {
    static constexpr const char* settingHd = "HD";
    static constexpr const char* settingShadow = "shadow";
    static constexpr bool boolHd = true;
    static constexpr bool boolShadow = false;
    static std::string GetValue(const std::string& key);
    static void SetValue(const std::string& key, const std::string& value);
    static void Reset();  // forgets the loaded values (a new store)
  };

  std::string saveKey;
  bool defaultValue = false;
  std::vector<engine::Ref<engine::Graphic>> obsToColor;
  engine::Color colorOn = engine::Color::white();
  engine::Color colorOff{0.6f, 0.6f, 0.6f, 1};
  engine::Ref<engine::GameObject> objectOff;
  bool value = false;
  engine::Ref<engine::Toggle> toggle;

  void Awake() override;
  void OnDisable() override;
  void SetValue();

  static void Reflect(engine::Reflector<AlternativeToggle>& r);
};

}  // namespace app::widgets
