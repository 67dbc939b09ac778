#pragma once
// Memory pairs on the question list: face-down cards, two of each picture; the child turns two at
// a time, equal pictures stay open and switched off, and the question is answered right once
// every pair is found. There is no wrong answer.
#include <string>
#include <vector>

#include "games/lesson/widgets/picture_answer.h"

namespace games::lesson::widgets {

class AnswerFindACouple : public PictureAnswer {
  KL_COMPONENT(AnswerFindACouple, PictureAnswer)

 public:
  static constexpr double JudgeDelay = 1.0;  // game seconds both cards show
  static constexpr double MatchDelay = 0.5;  // and a found pair a little longer

  engine::Ref<engine::Sprite> _bgImage;                 // the card back
  std::vector<engine::Ref<engine::Sprite>> _elements;  // face of card i
  std::vector<engine::Ref<engine::Button>> _buttons;   // the cards, in board order
  bool _firstGuess = false, _secondGuess = false;
  int _countCorrectGuesses = 0;
  int _gameGuesses = 0;
  int _firstGuessIndex = -1, _secondGuessIndex = -1;
  std::string _firstGuessPuzzleName, _secondGuessPuzzleName;

  void Spawn(const Question& question, engine::Canvas* canvas) override;
  void Awake() override;

  void AddGamePuzzles(const std::vector<engine::Ref<engine::Sprite>>& pictures);
  void Shuffle(std::vector<engine::Ref<engine::Sprite>>& list);
  void PutButtonSprite();
  // Card `index` was pressed; the index is the card's place in _buttons, bound when hooked.
  void OnMousePush(int index);

  static void Reflect(engine::Reflector<AnswerFindACouple>& r);

 private:
  template <class M>
  static constexpr M AnswerFindACouple::*As(M PictureAnswer::*m) {
    return static_cast<M AnswerFindACouple::*>(m);
  }
  void HookButtons() override;
  void OpenPuzzle(bool& guess, int& guessIndex, std::string& guessName, int index);
  void ShowCard(int index, const engine::Ref<engine::Sprite>& face);
  engine::Task<void> CheckIfThePuzzlesMatch();
  void CheckIfTheGameIsFinishedAsync();
  bool Judge() override { return _countCorrectGuesses >= _gameGuesses; }
};

}  // namespace games::lesson::widgets
