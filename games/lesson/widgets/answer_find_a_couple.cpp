/*
 * Deals a shuffled board of picture pairs and compares the cards two at a time. On the template,
 * Spawn builds the faces, turns the cards to their backs and copies the widget. On the copy, a
 * press goes through OnMousePush, which opens the first card, then the second, and starts the
 * timed comparison. _firstGuess and _secondGuess act as a lock: while both are set, further
 * presses are dropped until the comparison clears them. Index i means the same card in _buttons
 * and _elements. The last pair found starts the base class's check.
 */
#include "games/lesson/widgets/answer_find_a_couple.h"

#include <utility>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace games::lesson::widgets {

KL_REGISTER(AnswerFindACouple)

void AnswerFindACouple::Spawn(const Question& question, engine::Canvas* canvas) {
  _elements.clear();
  TakeText(question);
  AddGamePuzzles(question.spritesToSpawn);
  _bgImage = question.correctSprite;
  PutButtonSprite();
  CreateCopy(canvas);
}

// Deals pictures 0 to h - 1 twice over: six buttons give h = 3 and the order 0, 1, 2, 0, 1, 2
// before the shuffle. With only two pictures, j = 2 gets null in both rounds, so the list still
// has an entry for each button.
void AnswerFindACouple::AddGamePuzzles(const std::vector<engine::Ref<engine::Sprite>>& pictures) {
  const int n = static_cast<int>(_buttons.size());
  const int h = n / 2;
  if (h > static_cast<int>(pictures.size()))
    engine::Log::Errorf("{}: {} pairs need as many pictures, the question has {}", name(), h, pictures.size());
  for (int i = 0, j = 0; i < n; ++i) {
    _elements.push_back(j < static_cast<int>(pictures.size()) ? pictures[j] : nullptr);
    if (++j >= h) j = 0;
  }
  Shuffle(_elements);
}

// Swaps each place with a random one from i to the end. The upper bound of Range is exclusive, and
// places already passed stay fixed.
void AnswerFindACouple::Shuffle(std::vector<engine::Ref<engine::Sprite>>& list) {
  const int n = static_cast<int>(list.size());
  for (int i = 0; i < n; ++i) std::swap(list[i], list[engine::Random::Range(i, n)]);
}

void AnswerFindACouple::PutButtonSprite() {
  for (size_t i = 0; i < _buttons.size(); ++i) ShowCard(static_cast<int>(i), _bgImage);
}

void AnswerFindACouple::ShowCard(int index, const engine::Ref<engine::Sprite>& face) {
  engine::Button* card = index >= 0 && index < static_cast<int>(_buttons.size()) ? _buttons[index].get() : nullptr;
  if (auto* image = card ? card->GetComponent<engine::Image>() : nullptr) image->sprite = face;
}

void AnswerFindACouple::Awake() {
  _gameGuesses = static_cast<int>(_buttons.size()) / 2;
  PictureAnswer::Awake();
}

void AnswerFindACouple::HookButtons() {
  engine::Ref<AnswerFindACouple> self(this);
  for (size_t i = 0; i < _buttons.size(); ++i) {
    if (!_buttons[i]) continue;
    const int index = static_cast<int>(i);
    _buttons[i]->onClick.AddListener([self, index] {
      if (self) self->OnMousePush(index);
    });
  }
}

void AnswerFindACouple::OnMousePush(int index) {
  if (checking() || index < 0 || index >= static_cast<int>(_elements.size())) return;
  if (!_firstGuess) {
    OpenPuzzle(_firstGuess, _firstGuessIndex, _firstGuessPuzzleName, index);
    return;
  }
  // Two cards shown, or the open card pressed again (it would pair with itself).
  if (_secondGuess || index == _firstGuessIndex) return;
  OpenPuzzle(_secondGuess, _secondGuessIndex, _secondGuessPuzzleName, index);
  if (!StartRoutine([this] { return CheckIfThePuzzlesMatch(); })) CheckIfThePuzzlesMatch().Forget();
}

void AnswerFindACouple::OpenPuzzle(bool& guess, int& guessIndex, std::string& guessName, int index) {
  guess = true;
  guessIndex = index;
  guessName = NameOf(_elements[index]);
  ShowCard(index, _elements[index]);
}

// The widget can be destroyed during either wait, hence the test of self after each one.
engine::Task<void> AnswerFindACouple::CheckIfThePuzzlesMatch() {
  engine::Ref<AnswerFindACouple> self(this);
  co_await engine::WaitForSeconds(JudgeDelay);
  if (!self) co_return;
  if (_firstGuessPuzzleName == _secondGuessPuzzleName) {
    co_await engine::WaitForSeconds(MatchDelay);
    if (!self) co_return;
    // Once switched off, a found card cannot be turned again and counted in another pair.
    for (int i : {_firstGuessIndex, _secondGuessIndex})
      if (_buttons[i]) _buttons[i]->setEnabled(false);
    _firstGuess = _secondGuess = false;
    CheckIfTheGameIsFinishedAsync();
    co_return;
  }
  ShowCard(_firstGuessIndex, _bgImage);
  ShowCard(_secondGuessIndex, _bgImage);
  _firstGuess = _secondGuess = false;
}

void AnswerFindACouple::CheckIfTheGameIsFinishedAsync() {
  if (++_countCorrectGuesses != _gameGuesses) return;
  Checker();  // the board is done: one right report once the feedback ends
}

void AnswerFindACouple::Reflect(engine::Reflector<AnswerFindACouple>& r) {
  r.Field("_questionText", As(&PictureAnswer::_questionText))
      .Field("_bgImage", &AnswerFindACouple::_bgImage)
      .Field("_elements", &AnswerFindACouple::_elements)
      .Field("_buttons", &AnswerFindACouple::_buttons);
}

}  // namespace games::lesson::widgets
