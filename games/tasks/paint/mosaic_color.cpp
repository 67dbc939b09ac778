/*
 * A press on a swatch goes up to the mosaic, whose `Select` calls `Selected` back to grow this
 * swatch and shrink the one active before.
 */
#include "games/tasks/paint/mosaic_color.h"

#include "engine/core/log.h"
#include "games/tasks/paint/task_mosaic.h"

namespace games::tasks {

KL_REGISTER(MosaicColor)

void MosaicColor::Awake() {
  _taskMosaic = GetComponentInParent<TaskMosaic>(true);
  if (!_taskMosaic) engine::Log::Error("MosaicColor: " + gameObject()->name() + " has no TaskMosaic above it");
  _sprite = GetComponent<engine::SpriteRenderer>();
  _anim.emplace(this, true);
}

void MosaicColor::OnMouseDown() {
  if (_taskMosaic && !_taskMosaic->_complete) _taskMosaic->Select(this);
}

void MosaicColor::Selected(bool value) {
  if (_anim) _anim->Scale(value ? 1.4f : 1.f, 0.5f);
}

// Read from the sprite at each call, so a piece takes the swatch's present colour; white stands in
// when there is no sprite.
engine::Color MosaicColor::GetColor() const { return _sprite ? _sprite->color : engine::Color::white(); }

}  // namespace games::tasks
