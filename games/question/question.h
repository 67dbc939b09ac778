#pragma once
// One step of a question-sequence lesson: a text, pictures, a spoken clip and, when it expects an
// answer, the one game its type names.
#include <optional>
#include <string>
#include <vector>

#include "core/localization/localized_audio.h"
#include "core/localization/localized_database.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/math.h"
#include "games/question/card_match/card_match.h"
#include "games/question/drag_and_drop/drag_and_drop.h"
#include "games/question/find_difference/find_difference.h"
#include "games/question/find_pair/find_pair.h"
#include "games/question/i_game.h"
#include "games/question/input_answer/input_answer.h"
#include "games/question/multiple_choice/multiple_choice.h"
#include "games/question/paint/paint.h"
#include "games/question/puzzle/puzzle.h"
#include "games/question/scene_items.h"

namespace games::question {

class GameConstructor;

class Question : public IGame {
 public:
  QuestionType questionType = QuestionType::MultipleChoice;
  int GroupType = 0;
  AnimationType animationInType = AnimationType::Fade;
  AnimationType animationOutType = AnimationType::Fade;
  bool hasQuestionAudio = false;
  bool hasQuestionText = false;
  bool hasQuestionImage = false;
  bool hasAnswer = false;
  bool sceneInWithAll = false;
  bool sceneOutWithAll = false;
  engine::Ref<engine::AudioClip> questionAudio;
  // The spoken question in each language; when set it is played in place of `questionAudio`.
  engine::Ref<core::localization::LocalizedAudio> localizedQuestionAudio;
  std::string questionText;
  engine::Ref<core::localization::LocalizedDatabase> localizedDatabase;
  int localizedStringId = 0;
  bool initialized = false;
  float questionTextSize = 4;
  std::string nextButtonText = "Ответить";
  engine::Vector2 questionTextPosition{0, 0};
  std::vector<engine::Ref<engine::Sprite>> questionImages;
  std::vector<engine::Vector2> imagePositions;
  std::optional<float> maxHeight;
  std::optional<float> maxWidth;
  multiple_choice::MultipleChoice multipleChoice;
  input_answer::InputAnswer inputAnswer;
  find_difference::FindDifference findDifference;
  paint::Paint paint;
  drag_and_drop::DragAndDrop dragAndDrop;
  card_match::CardMatch cardMatch;
  find_pair::FindPair findPair;
  puzzle::Puzzle puzzle;
  bool resizeQuestionImage = false;
  engine::Vector2 questionImageSize{0, 0};

  engine::Ref<GameConstructor> gameConstructor;
  engine::Ref<engine::GameObject> questionHolder;
  RendererList animatedObjects;

  // Builds the question under a fresh holder, enters it and starts its clip.
  engine::Task<void> Init(GameConstructor* constructor);
  engine::Task<void> SceneIn() override;
  engine::Task<void> SceneOut() override;
  bool HasAnswer() const { return hasAnswer; }
  void ChangeStateAfterAnswer() override;
  bool CheckAnswer() override;
  // The built game; none before the build, without an answer or when it could not be built.
  IGame* game();
  // The text shown: the database entry in the current language, else `questionText`.
  std::string Text() const;
  void SetSizeOfImagePositions();

  static void Reflect(engine::Reflector<Question>& r);

 private:
  IGame* BuildGame();
  bool built_ = false;  // a game was built by the last Init
};

}  // namespace games::question
