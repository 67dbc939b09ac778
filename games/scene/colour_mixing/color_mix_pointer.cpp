/*
 * Tracks what the pipette's tip is over and keeps that on the pointer. Start builds the tip as a
 * child object and Initialize gives it its parent, renderer and physics parts; until then its
 * trigger callbacks do nothing. From then on an overlap with a pot sets chosenColorObject and one
 * with the bowl sets inColorMixer. The paint held is stored nowhere but in the tip's renderer
 * colour.
 */
#include "games/scene/colour_mixing/color_mix_pointer.h"

#include "engine/core/transform.h"
#include "engine/physics/colliders_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "games/scene/colour_mixing/color_mixer.h"
#include "games/scene/colour_mixing/color_object.h"

namespace games::scene::colour_mixing {

KL_REGISTER(PipetteColor)
KL_REGISTER(ColorMixPointer)
KL_REGISTER(ColorObject)

void PipetteColor::Initialize(ColorMixPointer* parent, const engine::Ref<engine::Sprite>& colorSprite) {
  _parent = engine::Ref<ColorMixPointer>(parent);
  auto* r = gameObject()->AddComponent<engine::SpriteRenderer>();
  r->sprite = colorSprite;
  r->sortingLayerName = "Top Layer";
  r->sortingOrder = 4;
  _spriteRenderer = r;
  // A trigger reports overlaps without blocking, and a kinematic body is not pulled by gravity, so
  // the tip stays with its parent.
  gameObject()->AddComponent<engine::PolygonCollider2D>()->setIsTrigger(true);
  gameObject()->AddComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Kinematic);
  SetColor({0, 0, 0, 0});
}

void PipetteColor::SetColor(engine::Color color) {
  if (_spriteRenderer) _spriteRenderer->color = color;
}

// Without a renderer this answers the same transparent black that Initialize sets, so the tip
// reads as empty.
engine::Color PipetteColor::GetColor() const { return _spriteRenderer ? _spriteRenderer->color : engine::Color{0, 0, 0, 0}; }

void PipetteColor::OnTriggerEnter2D(engine::Collider2D* other) {
  ColorMixPointer* parent = _parent.get();
  if (!parent || !other) return;
  if (auto* pot = other->gameObject()->GetComponent<ColorObject>())
    parent->SetColorObject(pot);
  else if (other->gameObject()->GetComponent<ColorMixer>())
    parent->SetInColorMixer(true);
}

// If pot B is entered before pot A is left, B is already the choice, A's exit fails the comparison
// and B stays.
void PipetteColor::OnTriggerExit2D(engine::Collider2D* other) {
  ColorMixPointer* parent = _parent.get();
  if (!parent || !other) return;
  // Only what was left is forgotten: going straight from one pot to the next (or to the bowl)
  // enters the new one in the same step as it leaves the old.
  if (auto* pot = other->gameObject()->GetComponent<ColorObject>(); pot && parent->chosenColorObject.get() == pot)
    parent->SetColorObject(nullptr);
  if (other->gameObject()->GetComponent<ColorMixer>()) parent->SetInColorMixer(false);
}

void ColorMixPointer::Start() {
  auto* r = GetComponent<engine::SpriteRenderer>();
  // A renderer already on the object is reused, so there is never a second one from here.
  if (!r) r = gameObject()->AddComponent<engine::SpriteRenderer>();
  r->sprite = sprite;
  r->sortingLayerName = "Top Layer";
  // One below the tip's 4 in the same layer, so the paint is drawn over the pipette.
  r->sortingOrder = 3;
  inColorMixer = false;
  engine::GameObject* tip = engine::GameObject::Attach(engine::GameObject::CreateDetached("Pipette Color"), gameObject());
  tip->transform()->setLocalPosition({0, 0, 0});
  auto* color = tip->AddComponent<PipetteColor>();
  color->Initialize(this, colorSprite);
  pipetteColor = color;
}

void ColorMixPointer::SetPosition(engine::Vector3 position) { transform()->setLocalPosition(position); }

// Null clears the choice.
void ColorMixPointer::SetColorObject(ColorObject* colorObject) { chosenColorObject = engine::Ref<ColorObject>(colorObject); }

void ColorMixPointer::Reflect(engine::Reflector<ColorMixPointer>& r) {
  r.Field("sprite", &ColorMixPointer::sprite).Field("colorSprite", &ColorMixPointer::colorSprite);
}

}  // namespace games::scene::colour_mixing
