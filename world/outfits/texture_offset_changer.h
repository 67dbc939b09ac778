#pragma once
// Moves the texture of its object's renderer to one cell of an atlas, through a property block of
// that renderer only, so meshes sharing a material keep their own cells.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/render/material_property_block.h"

namespace engine {
class Renderer;
}

namespace world::outfits {

class TextureOffsetChanger : public engine::Behaviour {
  KL_COMPONENT(TextureOffsetChanger, engine::Behaviour)

 public:
  static constexpr const char* kProperty = "_MainTex_ST";

  // Texture scale 1, offset (x, y); without a renderer it logs and changes nothing.
  void SetOffset(float x, float y);

  void Awake() override;
  static void Reflect(engine::Reflector<TextureOffsetChanger>&) {}

 private:
  engine::Renderer* TheRenderer();

  engine::Ref<engine::Renderer> _renderer;
  engine::MaterialPropertyBlock _propBlock;
  bool woke_ = false;
};

}  // namespace world::outfits
