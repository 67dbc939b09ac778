#pragma once
// A draggable shape of shape fitting. Released while its collider overlaps its own field's it
// snaps into place for good; anywhere else it springs back home.
#include <optional>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/events/mouse_messages.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/utility/animate.h"
#include "games/tasks/tangram/tangram_field.h"

namespace games::tasks::tangram {

class TaskTangram;

class TangramPiece : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(TangramPiece, engine::Behaviour)

 public:
  bool notPlayAnim = false;
  engine::Ref<TangramField> requiredField;  // none: the piece never fits
  bool opacity = true;
  engine::Ref<engine::Transform> setTransformWhenDrop;  // exact target pose; none: the field's
  engine::Vector3 curveTrajectory{0, 0, 0};            // arc offset of the snap move
  engine::Ref<engine::GameObject> activate;

  bool IsPaired = false;  // placed
  engine::Vector3 home() const { return _initialPosition; }

  void OnEnable() override;
  void OnMouseEnter() override;
  void OnMouseExit() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  // The z turn of a snap: the shorter way from `from` to `to`, in (-180, 180].
  static float ShortestTurn(float from, float to);

  static void Reflect(engine::Reflector<TangramPiece>& r);

 private:
  void Place();
  void SetOrders(int first, int second);

  engine::Ref<TaskTangram> _taskTangram;
  std::optional<frameworks::utility::Animate> _anim;
  engine::Vector3 _initialPosition{0, 0, 0};
  engine::Vector3 _mouseOffset{0, 0, 0};
  float _order = 0;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer1;
  int _spriteSo1 = 0;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer2;
  int _spriteSo2 = 0;
  engine::Ref<engine::Collider2D> collider;
  engine::Ref<engine::Collider2D> socketCollider;
};

}  // namespace games::tasks::tangram
