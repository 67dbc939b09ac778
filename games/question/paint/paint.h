#pragma once
// Colour the regions: a picture of regions, a palette of brushes in rows and an eraser. A tap on
// a brush picks its colour, a tap with its paint cursor on a region paints it; right when every
// region carries its correct colour. Next is usable from the start; Help shows the finished one.
#include <optional>
#include <vector>

#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "games/question/i_game.h"
#include "games/question/paint/get_color.h"

namespace games::question {
class GameConstructor;
}

namespace games::question::paint {

class PickColor;
class SetColor;

class Paint : public IGame {
 public:
  engine::Vector2 startPosition{0, 0};
  engine::Vector2 margin{0, 0};
  engine::Vector2 size{0, 0};
  std::vector<ColorsInLine> colors;
  std::vector<engine::Ref<SetColor>> setColors;
  engine::Color defaultColor = engine::Color::white();
  std::vector<engine::Ref<PickColor>> pickColors;
  GetColor lastic;
  engine::Ref<engine::GameObject> paintObjectsPrefab;
  engine::Ref<engine::GameObject> _cachePref;
  engine::Ref<engine::Sprite> finalImage;
  bool firstClick = false;
  int currentColorId = 0;
  std::optional<engine::Color> currentColor;
  bool mouseOnBrush = false;
  engine::Ref<GameConstructor> _gameConstructor;
  engine::Ref<engine::GameObject> _parentObject;
  std::vector<engine::Ref<engine::GameObject>> _animatedObjects;
  engine::Ref<engine::GameObject> _canvas;
  bool gameFinished = false;
  engine::Ref<engine::GameObject> cursorGo;

  IGame* Init(GameConstructor* constructor, engine::GameObject* parent);
  void CreateStartScene();
  // The per-frame step: the paint cursor follows the pointer.
  void FollowPointer();
  void ChangeStateAfterAnswer() override;
  bool CheckAnswer() override;
  engine::Task<void> SceneIn() override;
  engine::Task<void> SceneOut() override;

  // The picked brush's colour on `region`.
  void PaintRegion(SetColor* region);
  // The palette as built: the rows with the eraser at the end of the last.
  std::vector<std::vector<GetColor*>> Palette();

  static void Reflect(engine::Reflector<Paint>& r);
};

// The paint game of the lesson's shown question, when that question is one and stands built.
Paint* ShownPaint(const engine::Ref<GameConstructor>& lesson);

}  // namespace games::question::paint
