#pragma once
// One picture-match puzzle: the picture set (as many tiles as pictures) and the id each tile
// must show.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "frameworks/sequencers/i_task.h"
#include "games/scene/picture_match/picture_piece.h"
#include "games/scene/picture_match/sprite_object.h"

namespace games::scene::picture_match {

class PictureMatchGameController;

class PictureMatchGame : public frameworks::sequencers::ITask {
 public:
  std::vector<SpriteObject> _pieces;
  std::vector<int> CorrectMatches;
  bool _mixWithOthers = false;

  engine::Ref<engine::GameObject> _piecesParentObject;
  std::vector<engine::Ref<PicturePiece>> tiles;

  void SetupShapes(PictureMatchGameController* controller);
  void ShufflePieces();
  // True once every tile shows its id; the tiles are locked then.
  bool CheckTaskComplete() override;
  engine::GameObject* GetPiecesParentObject() const { return _piecesParentObject.get(); }
  const std::vector<int>& GetCorrectMatches() const { return CorrectMatches; }

  static void Reflect(engine::Reflector<PictureMatchGame>& r);
};

}  // namespace games::scene::picture_match
