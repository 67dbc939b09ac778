#pragma once
// Small companions of the picture-choice stages: a second confirm for the professions stage, the
// profession's picture, the gap of a row filled with the chosen picture, and a counting grid.
#include "engine/async/task.h"
#include "engine/content/assets.h"
#include "engine/core/math.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "frameworks/utility/grid_2d.h"

namespace games::lesson::stages {

// A confirm object with a collider for the professions stage.
class ConfirmButton : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(ConfirmButton, engine::Behaviour)

 public:
  void OnMouseDown() override;
  static void Reflect(engine::Reflector<ConfirmButton>&) {}

 private:
  engine::Task<void> Check();
};

// Shows the profession of the professions stage above it.
class ProffessionSpriteChange : public engine::Behaviour {
  KL_COMPONENT(ProffessionSpriteChange, engine::Behaviour)

 public:
  void Awake() override;
  static void Reflect(engine::Reflector<ProffessionSpriteChange>&) {}
};

// Fills the row's gap with the picture chosen in the choosing stage, on its confirm press.
class QuestionChanger : public engine::Behaviour {
  KL_COMPONENT(QuestionChanger, engine::Behaviour)

 public:
  engine::Ref<engine::Sprite> _questionSprite;
  engine::Ref<engine::SpriteRenderer> _questionPlaceRenderer;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<engine::Sprite> _choosedSprite;

  void Awake() override;
  void OnConfirm();

  static void Reflect(engine::Reflector<QuestionChanger>& r);
};

// Lays out a number of pictures on the grid below it, placed by how many there are.
class GridController : public engine::Behaviour {
  KL_COMPONENT(GridController, engine::Behaviour)

 public:
  int _countElements = 0;
  engine::Ref<engine::Sprite> _itemsSprite;
  engine::Ref<frameworks::utility::Grid2d> _gridElements;
  engine::Ref<engine::GameObject> _item;  // the last one made
  engine::Vector3 _itemsScale{1, 1, 1};
  engine::Vector3 _gridPosition{0};

  void Awake() override;

  static void Reflect(engine::Reflector<GridController>& r);
};

}  // namespace games::lesson::stages
