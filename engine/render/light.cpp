/*
 * Keeps enabled lights in a registry from which Sun() picks the first directional one, and limits
 * the shadows a light asks for to what the quality setting allows.
 */
#include "engine/render/light.h"

#include "engine/core/enabled_registry.h"
#include "engine/core/transform.h"

namespace engine {

KL_REGISTER(Light)

void Light::Reflect(Reflector<Light>& r) {
  r.Field("type", &Light::type);
  r.Field("color", &Light::color);
  r.Field("intensity", &Light::intensity);
  r.Field("shadows", &Light::shadows);
  r.Field("shadowStrength", &Light::shadowStrength);
}

LightShadows ShadowsDrawn(LightShadows asked, ShadowQuality quality) {
  switch (quality) {
    case ShadowQuality::Disable: return LightShadows::None;
    // Soft is lowered to Hard, but a light that asked for none does not gain shadows.
    case ShadowQuality::HardOnly: return asked == LightShadows::None ? LightShadows::None : LightShadows::Hard;
    case ShadowQuality::All: return asked;
  }
  // Reached only by a number outside the enum, which then draws no shadows.
  return LightShadows::None;
}

Vector3 Light::direction() const { return transform()->forward(); }

void Light::OnEnable() { EnabledRegistry<Light>::Add(this); }
void Light::OnDisable() { EnabledRegistry<Light>::Remove(this); }

Light* Light::Sun() {
  for (Light* l : EnabledRegistry<Light>::InHierarchyOrder())
    if (l->type == LightType::Directional) return l;
  return nullptr;
}

}  // namespace engine
