#pragma once
// The components colouring adds to its regions, swatches, brushes and step buttons when it wakes.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"

namespace games::tasks {

class Coloring;

class ColoringSetColor : public engine::Behaviour {
  KL_COMPONENT(ColoringSetColor, engine::Behaviour)

 public:
  int currentIndex = 0;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  int spriteSo = 0;  // the sorting order it started with

  void Awake() override;
  engine::Color color() const { return spriteRenderer ? spriteRenderer->color : engine::Color::white(); }

  static void Reflect(engine::Reflector<ColoringSetColor>&) {}
};

class ColoringGetColor : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(ColoringGetColor, engine::Behaviour)

 public:
  engine::Color _currentColor;
  engine::Ref<Coloring> coloring;

  void Awake() override;
  void OnMouseDown() override;

  static void Reflect(engine::Reflector<ColoringGetColor>&) {}
};

class BrushAnimation : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(BrushAnimation, engine::Behaviour)

 public:
  engine::Vector2 _startScale{1, 1};
  std::vector<engine::Ref<engine::GameObject>> _gameObjects;  // its sub-palette
  engine::Ref<Coloring> coloring;

  void Awake() override;
  void OnMouseDown() override;
  void OnMouseEnter() override;
  void OnMouseExit() override;
  // A queued tween of this brush to `factor` times its start scale.
  void QueueScale(float factor);

  static void Reflect(engine::Reflector<BrushAnimation>&) {}
};

class UndoRedoColoring : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(UndoRedoColoring, engine::Behaviour)

 public:
  engine::Ref<Coloring> coloring;
  bool undo = true;

  void OnMouseDown() override;

  static void Reflect(engine::Reflector<UndoRedoColoring>&) {}
};

// Stretches the picture's width with the screen: x scale is `factor` on a 16:9 screen.
class StretchThePicture : public engine::Behaviour {
  KL_COMPONENT(StretchThePicture, engine::Behaviour)

 public:
  float factor = 1;

  void Awake() override;

  static void Reflect(engine::Reflector<StretchThePicture>& r);
};

}  // namespace games::tasks
