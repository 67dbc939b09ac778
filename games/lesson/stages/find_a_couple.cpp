/*
 * Runs a memory game from the shuffle to the last pair. A card's PlatsOpen sends its index to the
 * stage through CurrentFindACouple; the first press opens a card, the second opens another and
 * starts a delayed check. Both guess flags stay set while that check waits, which locks the board,
 * and the check clears them when it is done. Matched cards lose their collider, and the pair count
 * decides when the stage completes.
 */
#include "games/lesson/stages/find_a_couple.h"

#include <typeinfo>
#include <utility>

#include "engine/async/awaitables.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/colliders_2d.h"

namespace games::lesson::stages {

KL_REGISTER(FindACouple)
KL_REGISTER(PlatsOpen)

engine::Ref<FindACouple>& FindACouple::CurrentFindACouple() {
  static engine::Ref<FindACouple> current;
  // A function-local static is initialised once, so the hook is added on the first call only; it
  // drops the reference when the runtime resets.
  static const bool reset = [] {
    engine::Runtime::AddResetHook([] { current = nullptr; });
    return true;
  }();
  (void)reset;
  return current;
}

void FindACouple::Awake() {
  _elements.clear();
  CurrentFindACouple() = this;
  const int n = static_cast<int>(_allButtons.size());
  _gameGuesses = n / 2;
  if (_gameGuesses > static_cast<int>(_items.size()))
    engine::Log::Errorf("{}: {} pairs need as many pictures, {} given", name(), _gameGuesses, _items.size());
  // Deals the pictures in rounds so that they come in pairs: 6 cards make 3 pairs and j runs 0, 1,
  // 2, 0, 1, 2. Pairs beyond the given pictures get a null face.
  for (int i = 0, j = 0; i < n; ++i) {
    _elements.push_back(j < static_cast<int>(_items.size()) ? _items[j] : nullptr);
    if (++j >= _gameGuesses) j = 0;
  }
  for (int i = 0; i < n; ++i) std::swap(_elements[i], _elements[engine::Random::Range(i, n)]);
  for (auto& card : _allButtons)
    if (auto* sr = card ? card->GetComponent<engine::SpriteRenderer>() : nullptr) sr->sprite = _bgImage;
}

void FindACouple::OnMouseButton(int index) {
  if (index < 0 || index >= static_cast<int>(_elements.size()) || !_allButtons[index]) {
    engine::Log::Errorf("{}: a press on card {} of {}", name(), index, _elements.size());
    return;
  }
  if (!_firstGuess) {
    OpenPuzzle(_firstGuess, _firstGuessIndex, _firstGuessPuzzleName, index);
    return;
  }
  // Two cards shown, or the open card pressed again (it would pair with itself).
  if (_secondGuess || index == _firstGuessIndex) return;
  OpenPuzzle(_secondGuess, _secondGuessIndex, _secondGuessPuzzleName, index);
  // If the routine cannot be started, the check is run detached, because without it the guess
  // flags would stay set and block further presses.
  if (!StartRoutine([this] { return CheckIfThePuzzlesMatches(); })) CheckIfThePuzzlesMatches().Forget();
}

// The name is what the check compares, so different pictures in _items need different names.
void FindACouple::OpenPuzzle(bool& guess, int& guessIndex, std::string& guessName, int index) {
  guess = true;
  guessIndex = index;
  guessName = _elements[index] ? _elements[index]->name() : std::string();
  AdjustSizeItems(index);
}

void FindACouple::Show(int index, const engine::Ref<engine::Sprite>& face, engine::Vector3 scale, engine::Vector2 collider) {
  engine::GameObject* card = index >= 0 && index < static_cast<int>(_allButtons.size()) ? _allButtons[index].get() : nullptr;
  if (!card) return;
  card->transform()->setLocalScale(scale);
  if (auto* sr = card->GetComponent<engine::SpriteRenderer>()) sr->sprite = face;
  if (auto* box = card->GetComponent<engine::BoxCollider2D>()) box->setSize(collider);
}

// The face is read before Show tests the index, so the caller must pass a valid one, as
// OnMouseButton does.
void FindACouple::AdjustSizeItems(int buttonIndex) { Show(buttonIndex, _elements[buttonIndex], FaceUpScale, FaceUpCollider); }
void FindACouple::AdjustSizeBgImage(int buttonIndex) { Show(buttonIndex, _bgImage, FaceDownScale, FaceDownCollider); }

void FindACouple::EnabledButtons(bool status) {
  for (int i : {_firstGuessIndex, _secondGuessIndex}) {
    engine::GameObject* card = i >= 0 && i < static_cast<int>(_allButtons.size()) ? _allButtons[i].get() : nullptr;
    if (auto* box = card ? card->GetComponent<engine::BoxCollider2D>() : nullptr) box->setEnabled(status);
  }
}

// The stage may go away during a wait, so self is tested after each one before members are
// touched. The board stays locked for 1.0 second on a mismatch and 1.5 on a match.
engine::Task<void> FindACouple::CheckIfThePuzzlesMatches() {
  engine::Ref<FindACouple> self(this);
  co_await engine::WaitForSeconds(JudgeDelay);
  if (!self) co_return;
  if (_firstGuessPuzzleName == _secondGuessPuzzleName) {
    co_await engine::WaitForSeconds(MatchDelay);
    if (!self) co_return;
    EnabledButtons(false);
    CheckIfTheGameIsFinished();
  } else {
    AdjustSizeBgImage(_firstGuessIndex);
    AdjustSizeBgImage(_secondGuessIndex);
  }
  // Cleared last: a press accepted earlier would overwrite the indices that the steps above still
  // use.
  _firstGuess = _secondGuess = false;
}

void FindACouple::CheckIfTheGameIsFinished() {
  // The count only rises, so it equals the number of pairs just once.
  if (++_countCorrectGuesses != _gameGuesses) return;
  MiniGameStage* current = MiniGameStage::Current().get();
  if (current && typeid(*current) == typeid(FindACouple) && current->startAnimationsEnded())
    static_cast<FindACouple*>(current)->OnLevelComplete();
}

void FindACouple::OnLevelComplete() { OnStageCompleted(true); }

void PlatsOpen::OnMouseDown() {
  if (FindACouple* stage = FindACouple::CurrentFindACouple().get()) stage->OnMouseButton(index);
}

void FindACouple::Reflect(engine::Reflector<FindACouple>& r) {
  r.Field("_localizedDatabase", &FindACouple::_localizedDatabase)
      .Field("_localizedStringId", &FindACouple::_localizedStringId)
      .Field("_textV2", &FindACouple::_textV2)
      .Field("_items", &FindACouple::_items)
      .Field("_allButtons", &FindACouple::_allButtons)
      .Field("_bgImage", &FindACouple::_bgImage);
}

void PlatsOpen::Reflect(engine::Reflector<PlatsOpen>& r) { r.Field("index", &PlatsOpen::index); }

}  // namespace games::lesson::stages
