#pragma once
// A square of a sudoku board or a piece of its supply. Pieces are dragged: released over an
// empty square they lie there (a new piece takes their place in the supply); a piece lying on a
// square is lifted off by pressing it and is gone when released.
#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/events/mouse_messages.h"
#include "engine/physics/collision_listener_2d.h"
#include "games/scene/sudoku/sudoku_level.h"

namespace games::scene::sudoku {

class Cell : public engine::Behaviour, public engine::IMouseMessages, public engine::ICollisionListener2D {
  KL_COMPONENT(Cell, engine::Behaviour)

 public:
  CellTypeEnum Type = CellTypeEnum::Placeholder;
  int ID = -1;  // the square's index; -1 for a supply piece
  engine::Vector3 startPosition{0, 0, 0};
  engine::Ref<Cell> collidedObject;   // the empty square under the dragged piece
  engine::Ref<Cell> placeholderCell;  // the square this piece lies on
  bool toDestroy = false;

  void SetupSprite();
  void SetSprite(const engine::Ref<engine::Sprite>& sprite);
  void SpriteOrderInLayer(int index);
  void EnableColliders();
  void DisableColliders();
  void AddPolygonCollider();
  void MoveTo(engine::Vector3 target);

  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

  static void Reflect(engine::Reflector<Cell>& r);

 private:
  bool pressed_ = false;
};

}  // namespace games::scene::sudoku
