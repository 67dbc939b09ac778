/*
 * Keeps a cell's colour in step with its painted flag. OnClick flips the flag and repaints; code
 * that sets _painted directly has to call UpdateColor itself.
 */
#include "games/scene/number_lesson/paint_cell.h"

#include "engine/core/game_object.h"
#include "engine/physics/colliders_2d.h"
#include "engine/render/sprite_renderer.h"

namespace games::scene::number_lesson {

KL_REGISTER(PaintCell)

void PaintCell::Awake() {
  auto* sr = GetComponent<engine::SpriteRenderer>();
  // Without a tile sprite the renderer keeps the one it has.
  if (sr && _tileSprite) sr->sprite = _tileSprite;
  UpdateColor();
}

void PaintCell::Start() { GetClickable(); }

void PaintCell::OnClick() {
  _painted = !_painted;
  UpdateColor();
}

void PaintCell::UpdateColor() {
  if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->color = _painted ? _paintedColor : engine::Color::white();
}

// Adds the component on first use and returns that same one afterwards, so callers need not wait
// for Start.
frameworks::utility::Clickable* PaintCell::GetClickable() {
  auto* c = GetComponent<frameworks::utility::Clickable>();
  return c ? c : gameObject()->AddComponent<frameworks::utility::Clickable>();
}

void PaintCell::SetColliderEnabled(bool enabled) {
  // A cell without a box collider ignores the call.
  if (auto* box = GetComponent<engine::BoxCollider2D>()) box->setEnabled(enabled);
}

void PaintCell::Reflect(engine::Reflector<PaintCell>& r) {
  r.Field("_paintedColor", &PaintCell::_paintedColor).Field("_tileSprite", &PaintCell::_tileSprite).Field("_painted", &PaintCell::_painted);
}

}  // namespace games::scene::number_lesson
