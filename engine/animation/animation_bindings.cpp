/*
 * Stores callbacks for reading and writing colours and sprites and forwards calls to them; while a
 * callback is unset, its call does nothing and returns false.
 */
#include "engine/animation/animation_bindings.h"

namespace engine {

namespace {
struct Hooks {
  AnimationBindings::ColorGet colorGet;
  AnimationBindings::ColorSet colorSet;
  AnimationBindings::SpriteSet spriteSet;
};
// The function-local static is built on first use, so a registration made during another source
// file's static initialisation finds it ready.
Hooks& H() {
  static Hooks h;
  return h;
}
}  // namespace

void AnimationBindings::SetColorAccess(ColorGet get, ColorSet set) {
  H().colorGet = std::move(get);
  H().colorSet = std::move(set);
}
void AnimationBindings::SetSpriteAccess(SpriteSet set) { H().spriteSet = std::move(set); }
bool AnimationBindings::GetColor(GameObject* g, Color& out) { return H().colorGet && H().colorGet(g, out); }
bool AnimationBindings::SetColor(GameObject* g, const Color& c) { return H().colorSet && H().colorSet(g, c); }
bool AnimationBindings::SetSprite(GameObject* g, Sprite* s) { return H().spriteSet && H().spriteSet(g, s); }

}  // namespace engine
