#pragma once
// A cell of the paint game's grids: painted or not, shown in its painted colour or white.
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "frameworks/utility/clickable.h"

namespace games::scene::number_lesson {

class PaintCell : public engine::Behaviour {
  KL_COMPONENT(PaintCell, engine::Behaviour)

 public:
  engine::Color _paintedColor = engine::Color(1, 0.4f, 0.2f, 1);
  engine::Ref<engine::Sprite> _tileSprite;
  bool _painted = false;

  bool IsPainted() const { return _painted; }
  void OnClick();
  void UpdateColor();
  frameworks::utility::Clickable* GetClickable();
  void SetColliderEnabled(bool enabled);

  void Awake() override;
  void Start() override;

  static void Reflect(engine::Reflector<PaintCell>& r);
};

}  // namespace games::scene::number_lesson
