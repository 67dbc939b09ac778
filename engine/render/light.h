#pragma once
// A light of the 3D world. The desktop host lights meshes by the first directional light and,
// when the light asks for shadows and the platform's shadow quality allows them, draws its
// shadow map; without a light meshes keep a fixed sun and no shadows.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/device/platform_service.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

template <>
struct EnumNames<LightType> {
  static const std::vector<std::pair<LightType, const char*>>* Get() {
    static const std::vector<std::pair<LightType, const char*>> n{
        {LightType::Spot, "Spot"}, {LightType::Directional, "Directional"}, {LightType::Point, "Point"}};
    return &n;
  }
};

template <>
struct EnumNames<LightShadows> {
  static const std::vector<std::pair<LightShadows, const char*>>* Get() {
    static const std::vector<std::pair<LightShadows, const char*>> n{
        {LightShadows::None, "None"}, {LightShadows::Hard, "Hard"}, {LightShadows::Soft, "Soft"}};
    return &n;
  }
};

// The shadows drawn for a light asking for `asked` under the platform's quality setting: none
// when shadows are off, at most hard ones under "hard only".
LightShadows ShadowsDrawn(LightShadows asked, ShadowQuality quality);

class Light : public Behaviour {
  KL_COMPONENT(Light, Behaviour)

 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1;
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1;  // 0: no darkening, 1: only the ambient share is left

  // Direction the light travels in (the object's forward).
  Vector3 direction() const;

  // The first enabled directional light on an active object, in hierarchy order; null when none.
  static Light* Sun();

  static void Reflect(Reflector<Light>& r);
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
