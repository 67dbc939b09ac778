#pragma once
// A piece of the sea jigsaw: follows the pointer while held, then glides into its place or
// back to where it started.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"

namespace games::tasks::sea_jigsaw {

class PuzzleCellController : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(PuzzleCellController, engine::Behaviour)

 public:
  static constexpr float kGlideSpeed = 10;   // units per second
  static constexpr float kSnapDistance = 0.1f;

  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::Vector3 correctPos;  // world position of its place
  engine::Vector3 startPos;    // world position when it woke
  int id = 0;
  bool inCorrectPos = false;   // placed for good
  bool moveToStartPos = false;
  bool moveToCorrectPos = false;
  bool inMove = false;         // being dragged

  void Awake() override;
  void Update() override;
  void OnMouseDown() override;

  static void Reflect(engine::Reflector<PuzzleCellController>&) {}

 private:
  void SetOrder(int order);
  // One frame's glide towards `to`; true once it has arrived.
  bool GlideTo(engine::Vector3 from, engine::Vector3 to);
};

}  // namespace games::tasks::sea_jigsaw
