#pragma once
// A tile of the picture-match row: a tap shows the next picture of its own order, round and
// round, until the row is solved and the tile locks.
#include <vector>

#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"
#include "games/scene/picture_match/sprite_object.h"

namespace games::scene::picture_match {

class PicturePiece : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(PicturePiece, engine::Behaviour)

 public:
  std::vector<SpriteObject> _sprites;
  int currentSpriteIndex = -1;
  bool finished = false;

  void AddSpriteObjects(const std::vector<SpriteObject>& spriteObjects) { _sprites = spriteObjects; }
  void NextSpriteObject();
  // The id of the picture shown; -1 before the first.
  int GetPieceId() const;
  void Finished() { finished = true; }

  void Start() override;
  void OnMouseDown() override;

  static void Reflect(engine::Reflector<PicturePiece>&) {}
};

}  // namespace games::scene::picture_match
