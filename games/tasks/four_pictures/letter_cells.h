#pragma once
// The pressable cells of four pictures one word: a letter tile, and an answer box that gives
// its letter back to the tile it came from.
#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"

namespace games::tasks::four_pictures {

class FourWordOnePicture;

class CharSelectController : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(CharSelectController, engine::Behaviour)

 public:
  int childId = 0;
  char32_t curChar = U'А';
  engine::Ref<FourWordOnePicture> fourWordOnePicture;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;  // the backdrop, the tile's second child

  void OnMouseDown() override;
  void OnMouseEnter() override;
  void OnMouseExit() override;
};

class RemoveChar : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(RemoveChar, engine::Behaviour)

 public:
  int charBoxId = -1;    // child index of the tile whose letter the box holds; -1 while empty
  int curCharBoxId = 0;  // the box's own child index
  engine::Ref<FourWordOnePicture> fourWordOnePicture;

  void OnMouseDown() override;
};

}  // namespace games::tasks::four_pictures
