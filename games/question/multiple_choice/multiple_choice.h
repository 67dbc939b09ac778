#pragma once
// The multiple-choice game: text or picture options in rows; the child chooses up to
// `maximumChoices` of them, and the answer is right when every chosen one is a right one.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "games/question/i_game.h"
#include "games/question/multiple_choice/cell_with_id.h"

namespace games::question {
class GameConstructor;
class OptionsNavigator;
}  // namespace games::question

namespace games::question::multiple_choice {

class MultipleChoice : public IGame {
 public:
  std::vector<std::vector<CellWithID>> options;
  engine::Ref<engine::GameObject> TextPrefab;
  engine::Vector2 StartPosition{0, 0};
  engine::Vector2 Margin{0, 0};
  engine::Vector2 DefaultSpriteSize{2, 2};
  engine::Vector2 DefaultTextSize{2, 1.2f};
  int maximumChoices = 1;
  std::vector<int> correctAnswers;

  std::vector<int> usersAnswers;
  std::vector<engine::Ref<OptionsNavigator>> usersChosenOptions;
  engine::Ref<GameConstructor> gameConstructor;
  engine::Ref<engine::GameObject> parentObject;
  engine::Ref<engine::GameObject> allObjects;
  std::vector<engine::Ref<OptionsNavigator>> optionNavigatorsList;

  IGame* Init(GameConstructor* constructor, engine::GameObject* questionParent);
  void CreateStartScene();
  void OnOptionClick(OptionsNavigator* option);
  void ChangeStateAfterAnswer() override;
  bool CheckAnswer() override;
  engine::Task<void> SceneIn() override;
  engine::Task<void> SceneOut() override;
  void SetOptionsID();
  void SetAnswersListSize();

  static void Reflect(engine::Reflector<MultipleChoice>& r);
};

}  // namespace games::question::multiple_choice
