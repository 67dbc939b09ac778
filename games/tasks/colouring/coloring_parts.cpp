/*
 * Turns mouse messages on swatches, brushes and step buttons into calls on the shared Coloring,
 * which holds the selected brush and the tween queue. With no Coloring set, these handlers do
 * nothing. The stretch component works alone and sizes itself once, on waking.
 */
#include "games/tasks/colouring/coloring_parts.h"

#include <memory>

#include "core/animation_tasks/sequence/scale.h"
#include "engine/core/transform.h"
#include "engine/render/screen.h"
#include "games/tasks/colouring/coloring.h"

namespace games::tasks {

KL_REGISTER(ColoringSetColor)
KL_REGISTER(ColoringGetColor)
KL_REGISTER(BrushAnimation)
KL_REGISTER(UndoRedoColoring)
KL_REGISTER(StretchThePicture)

void ColoringSetColor::Awake() {
  // With a renderer already held, spriteSo is left alone, so a repeated call cannot replace the
  // starting order with a later one.
  if (spriteRenderer) return;
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (spriteRenderer) spriteSo = spriteRenderer->sortingOrder;
}

void ColoringGetColor::Awake() {
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) _currentColor = sprite->color;
}

void ColoringGetColor::OnMouseDown() {
  if (coloring) coloring->PickColor(_currentColor);
}

void BrushAnimation::Awake() {
  // Queued tweens multiply this stored scale, not the current one, so repeated hovers do not add
  // up.
  const engine::Vector3 s = transform()->localScale();
  _startScale = {s.x, s.y};
  _gameObjects.clear();
  engine::GameObject* self = gameObject();
  for (int i = 0; i < static_cast<int>(self->childCount()); ++i) _gameObjects.emplace_back(self->GetChild(i));
}

void BrushAnimation::QueueScale(float factor) {
  if (!coloring) return;
  // A quick ease: 0.025 s.
  coloring->Queue(std::make_shared<core::animation_tasks::sequence::ToScale>(
      engine::Ref<engine::Component>(this), engine::AnimationCurve::EaseInOut(0, 0, 0.025f, 1),
      engine::Vector2{_startScale.x * factor, _startScale.y * factor}));
}

void BrushAnimation::OnMouseDown() {
  if (coloring) coloring->PressBrush(this);
}

void BrushAnimation::OnMouseEnter() {
  // The selected brush ignores hovering, so passing over it queues no scale change.
  if (coloring && coloring->currentSelectedBrush.get() != this) QueueScale(1.1f);
}

void BrushAnimation::OnMouseExit() {
  if (coloring && coloring->currentSelectedBrush.get() != this) QueueScale(1.f);
}

void UndoRedoColoring::OnMouseDown() {
  if (!coloring) return;
  if (undo)
    coloring->UndoColoring();
  else
    coloring->RedoColoring();
}

void StretchThePicture::Awake() {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // A 4:3 screen gives 4/3 * 9/16 = 0.75 of factor as the x scale; a zero height falls back to
  // 16:9, where x equals factor.
  const float aspect = h > 0 ? w / h : 16.f / 9.f;
  transform()->setLocalScale({factor * aspect * 9.f / 16.f, factor, factor});
}

void StretchThePicture::Reflect(engine::Reflector<StretchThePicture>& r) {
  r.Field("factor", &StretchThePicture::factor);
}

}  // namespace games::tasks
