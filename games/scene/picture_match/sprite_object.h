#pragma once
// A picture of the picture-match set and its id.
#include "engine/content/assets.h"
#include "engine/content/serialize.h"

namespace games::scene::picture_match {

struct SpriteObject {
  int Id = 0;
  engine::Ref<engine::Sprite> sprite;

  engine::Ref<engine::Sprite> GetSprite() const { return sprite; }
  int GetId() const { return Id; }

  static void Reflect(engine::Reflector<SpriteObject>& r) { r.Field("Id", &SpriteObject::Id).Field("sprite", &SpriteObject::sprite); }
};

}  // namespace games::scene::picture_match
