#pragma once
// How clips reach colours and sprites: the renderers register access here, so this service
// does not depend on them. Each hook answers false when the object has nothing to drive.
#include <functional>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class Sprite;

class AnimationBindings {
 public:
  using ColorGet = std::function<bool(GameObject*, Color&)>;
  using ColorSet = std::function<bool(GameObject*, const Color&)>;
  using SpriteSet = std::function<bool(GameObject*, Sprite*)>;
  static void SetColorAccess(ColorGet get, ColorSet set);
  static void SetSpriteAccess(SpriteSet set);
  static bool GetColor(GameObject* g, Color& out);
  static bool SetColor(GameObject* g, const Color& c);
  static bool SetSprite(GameObject* g, Sprite* s);
};

}  // namespace engine
