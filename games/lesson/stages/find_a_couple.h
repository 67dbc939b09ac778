#pragma once
// The memory-pairs stage: face-down cards, two of each picture; equal pictures stay open and stop
// responding, different ones turn face down again; the stage completes as right after the last
// pair. Each card carries a PlatsOpen that forwards its presses.
#include <string>
#include <vector>

#include "core/localization/localized_database.h"
#include "core/localization/localized_text.h"
#include "engine/async/task.h"
#include "engine/content/assets.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/stages/mini_game_stage.h"

namespace games::lesson::stages {

class FindACouple : public frameworks::stages::MiniGameStage {
  KL_COMPONENT(FindACouple, frameworks::stages::MiniGameStage)

 public:
  static constexpr double JudgeDelay = 1.0;
  static constexpr double MatchDelay = 0.5;
  static constexpr engine::Vector3 FaceDownScale{0.6f, 0.6f, 1};
  static constexpr engine::Vector3 FaceUpScale{1, 1, 1};
  static constexpr engine::Vector2 FaceDownCollider{10, 10};
  static constexpr engine::Vector2 FaceUpCollider{5, 5};

  // The last stage of this class that woke; the cards reach it through this.
  static engine::Ref<FindACouple>& CurrentFindACouple();

  engine::Ref<core::localization::LocalizedDatabase> _localizedDatabase;
  int _localizedStringId = 0;
  engine::Ref<core::localization::LocalizedTextV2> _textV2;
  std::vector<engine::Ref<engine::Sprite>> _items;         // one per pair
  std::vector<engine::Ref<engine::GameObject>> _allButtons;  // the cards; card i is entry i
  std::vector<engine::Ref<engine::Sprite>> _elements;      // the face of card i, rebuilt at wake
  engine::Ref<engine::Sprite> _bgImage;                    // the card back
  bool _firstGuess = false, _secondGuess = false;
  int _firstGuessIndex = -1, _secondGuessIndex = -1;
  std::string _firstGuessPuzzleName, _secondGuessPuzzleName;
  int _countCorrectGuesses = 0;
  int _gameGuesses = 0;

  void Awake() override;
  // A press on card `index`; an index outside the board, a found card or the open card is ignored.
  void OnMouseButton(int index);
  void AdjustSizeItems(int buttonIndex);
  void AdjustSizeBgImage(int buttonIndex);
  void EnabledButtons(bool status);
  void CheckIfTheGameIsFinished();
  void OnLevelComplete();

  static void Reflect(engine::Reflector<FindACouple>& r);

 private:
  void OpenPuzzle(bool& guess, int& guessIndex, std::string& guessName, int index);
  void Show(int index, const engine::Ref<engine::Sprite>& face, engine::Vector3 scale, engine::Vector2 collider);
  engine::Task<void> CheckIfThePuzzlesMatches();
};

class PlatsOpen : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(PlatsOpen, engine::Behaviour)

 public:
  int index = 0;  // the card's place in the stage's cards
  void OnMouseDown() override;
  static void Reflect(engine::Reflector<PlatsOpen>& r);
};

}  // namespace games::lesson::stages
