#pragma once
// A draggable picture of a drag-into-sockets level. Dropped near a socket it snaps onto it
// (swapping with an item already there); dropped elsewhere it goes back home.
#include <optional>
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/utility/animate.h"
#include "games/tasks/toolkit/arrange/arrange_position.h"

namespace games::tasks {

class TaskArrange;

class ArrangeItem : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(ArrangeItem, engine::Behaviour)

 public:
  engine::Ref<engine::SpriteRenderer> Icon;
  std::vector<engine::Ref<ArrangePosition>> RequiredPositions;
  engine::Vector2 RaycastOffset{0, 0};
  engine::Ref<ArrangePosition> PairedPosition;

  void Awake() override;
  void Start() override;
  void OnMouseEnter() override;
  void OnMouseExit() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  void Drop();
  void Pair(ArrangePosition* socket);
  // On one of its required sockets.
  bool Placed() const;
  engine::Vector2 home() const { return _initialPosition; }

  static void Reflect(engine::Reflector<ArrangeItem>& r);

 private:
  bool Blocked() const;
  void MoveTo(engine::Vector2 p);
  void GoHome();
  engine::Ref<TaskArrange> _taskArrange;
  std::optional<frameworks::utility::Animate> _anim;
  std::optional<frameworks::utility::Animate> _iconAnim;
  engine::Vector2 _initialPosition{0, 0};
  engine::Vector2 _mouseOffset{0, 0};
  int homeSerial_ = 0;  // the pending return home, superseded by a later move
};

}  // namespace games::tasks
