#include "world/outfits/texture_offset_changer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace world::outfits {

KL_REGISTER(TextureOffsetChanger)

void TextureOffsetChanger::Awake() {
  _renderer = GetComponent<engine::Renderer>();
  _propBlock = engine::MaterialPropertyBlock();
  woke_ = true;
}

engine::Renderer* TextureOffsetChanger::TheRenderer() {
  // A changer on a hidden piece has not woken yet when its variant is chosen.
  if (!woke_) Awake();
  return _renderer.get();
}

void TextureOffsetChanger::SetOffset(float x, float y) {
  engine::Renderer* r = TheRenderer();
  if (r == nullptr) {
    engine::Log::Warningf("TextureOffsetChanger: \"{}\" has no renderer to move the texture of", gameObject()->name());
    return;
  }
  _propBlock.SetVector(kProperty, engine::Vector4(1, 1, x, y));
  engine::SetPropertyBlock(*r, _propBlock);
}

}  // namespace world::outfits
