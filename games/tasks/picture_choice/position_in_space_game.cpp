/*
 * Runs a picture-choice game level by level and tells the lesson hooks when it starts, gets an
 * answer and ends. Picture elements pass pointer presses to the manager, which holds at most one
 * selection; the check button has that selection judged, plays the verdict image and moves on to
 * the next level, or to the replay button after the last. The buttons and pictures find the
 * manager through the static Instance. The manager raises inTask before starting a routine and the
 * routine clears it as its last step, so no pick, check click or restart goes through in between.
 */
#include "games/tasks/picture_choice/position_in_space_game.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/async/awaitables.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "frameworks/tasks/level_randoms.h"
#include "games/tasks/picture_choice/one_answer_steps.h"

namespace games::tasks::picture_choice {

KL_REGISTER(PositionInSpaceGameManager)
KL_REGISTER(PositionInSpaceElementController)
KL_REGISTER(PositionInSpaceCheckButton)
KL_REGISTER(PositionInSpaceReplayButton)

using frameworks::lesson_hooks::StandardLessonHooks;

namespace {
constexpr const char* kWho = "PositionInSpaceGameManager";
}

PositionInSpaceGameManager::PositionInSpaceGameManager() {
  RandomHolder.randoms.push_back(std::make_shared<frameworks::tasks::TagRandom>());
}

// Runs at the start and again at each replay. Without a holder nothing is shuffled and the game
// goes on in the order it has.
void PositionInSpaceGameManager::Shuffle() {
  if (!gameElementHolder) return;
  // The shuffle sees only shown pictures, and the levels wait hidden: show them for it.
  std::vector<std::pair<engine::GameObject*, bool>> shown;
  for (size_t i = 0; i < gameElementHolder->childCount(); ++i) {
    engine::GameObject* level = gameElementHolder->GetChild(i)->gameObject();
    shown.emplace_back(level, level->activeSelf());
    level->SetActive(true);
  }
  RandomHolder.ObjectInit(gameElementHolder->gameObject());
  RandomHolder.Randomize();
  // Each level gets back the active flag it had before, so one that was hidden does not stay on
  // screen after the shuffle.
  for (auto& [level, was] : shown) level->SetActive(was);
}

void PositionInSpaceGameManager::Start() {
  Shuffle();
  Instance = this;
  // Raised before the routine starts, so a press while the first level is still scaling in is
  // ignored.
  inTask = true;
  StartRoutine([this]() -> engine::Task<void> {
    co_await LoadUnloadLevel();
    RegisterLessonStart();
    inTask = false;
  });
}

void PositionInSpaceGameManager::OnApplicationPause(bool) { StandardLessonHooks::OnApplicationPause(); }

// Works with nothing selected too. The tint goes first because the reference is needed to reach
// the picture.
void PositionInSpaceGameManager::Unselect() {
  if (selectedElement) selectedElement->TurnOffImage();
  selectedElement = nullptr;
}

engine::Task<void> PositionInSpaceGameManager::ShowLevel(int k) {
  engine::Transform* level = LevelOf(gameElementHolder, k, kWho);
  if (level) level->gameObject()->SetActive(true);
  if (gameTextBox) {
    // A level without a question of its own gets id -1. When the look-up yields no entry, the text
    // is emptied rather than left showing the previous level's question.
    const int id = static_cast<size_t>(k) < gameQuestion.size() ? gameQuestion[static_cast<size_t>(k)] : -1;
    const auto* entry = core::localization::LocalizedDatabase::LookUp(localizedDatabase.get(), id, kWho);
    gameTextBox->setText(entry ? core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(*entry) : "");
    // Not awaited, so the text grows together with the level; the caller waits for the level's
    // scaling alone.
    ScaleInOf(gameTextBox->transform()).Forget();
  }
  co_await ScaleInOf(level);
}

// currentGameLevel holds the level to show next. With 3 levels, 0 shows level 0 with nothing to
// hide, 1 and 2 hide the level before and show their own, and 3 hides level 2 and brings the final
// screen.
engine::Task<void> PositionInSpaceGameManager::LoadUnloadLevel() {
  Unselect();
  const int c = currentGameLevel;
  if (c == 0) {
    co_await ShowLevel(0);
  } else if (c < Levels()) {
    if (gameTextBox) ScaleOutOf(gameTextBox->transform()).Forget();
    co_await ScaleOutOf(LevelOf(gameElementHolder, c - 1, kWho));
    co_await ShowLevel(c);
  } else {
    // The lesson end is registered before the last level scales out, so it does not wait for the
    // closing animations.
    RegisterLessonEnd();
    if (gameTextBox) ScaleOutOf(gameTextBox->transform()).Forget();
    co_await ScaleOutOf(LevelOf(gameElementHolder, Levels() - 1, kWho));
    co_await LoadFinalScene();
  }
  // Advanced after the awaits above, so while the levels change the counter still holds the level
  // being brought in. From here on it is one ahead, which CheckAnswer relies on.
  currentGameLevel = c + 1;
}

engine::Task<void> PositionInSpaceGameManager::LoadFinalScene() {
  gameIsEnd = true;
  co_await ScaleInOf(replayButton);
}

// Pressing the selected picture again takes the selection back; pressing another one moves it, the
// old tint being removed before the new reference is stored.
void PositionInSpaceGameManager::Press(PositionInSpaceElementController* picture) {
  if (inTask || !picture) return;
  if (selectedElement.get() == picture) {
    Unselect();
    return;
  }
  Unselect();
  selectedElement = picture;
  picture->TurnOnImage();
}

// Does not look at inTask or gameIsEnd itself: the check button tests both before calling, and
// another caller has to do the same.
void PositionInSpaceGameManager::CheckAnswer() {
  if (!selectedElement) return;
  inTask = true;
  // The counter is one ahead of the screen: while level 0 is shown it is 1, so k is 0.
  const int k = currentGameLevel - 1;
  bool right = false;
  // The match goes by the index stored on the picture, not by its position among its siblings. A
  // level outside the list is logged and counts as a wrong answer.
  if (k >= 0 && k < Levels())
    right = selectedElement->index == correctAnswerIndex[static_cast<size_t>(k)];
  else
    engine::Log::Error(std::string(kWho) + ": no right answer for level " + std::to_string(k));
  StartRoutine([this, right]() -> engine::Task<void> {
    RegisterAnswer(right);
    // The choice is kept in a local, so the image scaled out is the same one that was scaled in. A
    // wrong answer leads to the next level just as a right one does.
    const engine::Ref<engine::Transform> image = right ? imageCorrectAnswer : imageIncorrectAnswer;
    co_await ScaleInOf(image);
    co_await engine::WaitForSeconds(1);
    co_await ScaleOutOf(image);
    co_await LoadUnloadLevel();
    inTask = false;
  });
}

void PositionInSpaceGameManager::RestartGame() {
  if (inTask) return;
  Shuffle();
  inTask = true;
  // Zero sends LoadUnloadLevel down its first branch, which shows level 0 without trying to hide a
  // level before it.
  currentGameLevel = 0;
  StartRoutine([this]() -> engine::Task<void> {
    co_await ScaleOutOf(replayButton);
    co_await LoadUnloadLevel();
    RegisterLessonStart();
    gameIsEnd = false;
    inTask = false;
  });
}

void PositionInSpaceGameManager::RegisterLessonStart() { StandardLessonHooks::RegisterLessonStart(); }
void PositionInSpaceGameManager::RegisterAnswer(bool isAnswerRight) { StandardLessonHooks::RegisterAnswer(isAnswerRight); }
void PositionInSpaceGameManager::RegisterLessonEnd() { StandardLessonHooks::RegisterLessonEnd(); }

void PositionInSpaceElementController::Awake() { image = GetComponent<engine::Image>(); }

void PositionInSpaceElementController::OnPointerDown(const engine::PointerEventData&) {
  if (PositionInSpaceGameManager* game = PositionInSpaceGameManager::Instance.get()) game->Press(this);
}

void PositionInSpaceElementController::TurnOnImage() {
  Tint(image, true);
  isSelected = true;
}

void PositionInSpaceElementController::TurnOffImage() {
  Tint(image, false);
  isSelected = false;
}

void PositionInSpaceCheckButton::Awake() {
  checkButton = GetComponent<engine::Button>();
  if (!checkButton) {
    engine::Log::Error("PositionInSpaceCheckButton: " + gameObject()->name() + " has no button");
    return;
  }
  // The manager is looked up at each click, not captured here, so the order in which the button
  // and the manager wake does not matter.
  checkButton->onClick.AddListener([] {
    PositionInSpaceGameManager* game = PositionInSpaceGameManager::Instance.get();
    if (game && !game->inTask && !game->gameIsEnd) game->CheckAnswer();
  });
}

void PositionInSpaceReplayButton::Awake() {
  _button = GetComponent<engine::Button>();
  if (_button)
    _button->onClick.AddListener([self = engine::Ref<PositionInSpaceReplayButton>(this)] {
      // The listener holds a reference to the component and tests it before use, instead of
      // relying on a bare this pointer.
      if (self) self->Press();
    });
}

void PositionInSpaceReplayButton::OnEnable() {
  // Searched by name when no object is set yet. The result is kept, so later enables reuse it even
  // though the object has been hidden.
  if (!Next) Next = engine::GameObject::Find("Button Placeholder");
  if (Next) Next->SetActive(false);
  // The particles of an earlier showing are removed before new ones are spawned, so replays do not
  // pile them up.
  RemoveEndParticles(endPS);
  endPS = SpawnEndParticles("PositionInSpaceReplayButton");
}

void PositionInSpaceReplayButton::Press() {
  PositionInSpaceGameManager* game = PositionInSpaceGameManager::Instance.get();
  if (game && !game->inTask) game->RestartGame();
  // Undoes the hiding done in OnEnable.
  if (Next) Next->SetActive(true);
}

// Registers the set-up fields by name; run-time state such as selectedElement, currentGameLevel
// and inTask is left out.
void PositionInSpaceGameManager::Reflect(engine::Reflector<PositionInSpaceGameManager>& r) {
  r.Field("gameElementHolder", &PositionInSpaceGameManager::gameElementHolder);
  r.Field("gameTextBox", &PositionInSpaceGameManager::gameTextBox);
  r.Field("gameQuestion", &PositionInSpaceGameManager::gameQuestion);
  r.Field("localizedDatabase", &PositionInSpaceGameManager::localizedDatabase);
  r.Field("correctAnswerIndex", &PositionInSpaceGameManager::correctAnswerIndex);
  r.Field("imageCorrectAnswer", &PositionInSpaceGameManager::imageCorrectAnswer);
  r.Field("imageIncorrectAnswer", &PositionInSpaceGameManager::imageIncorrectAnswer);
  r.Field("replayButton", &PositionInSpaceGameManager::replayButton);
}

void PositionInSpaceElementController::Reflect(engine::Reflector<PositionInSpaceElementController>& r) {
  // CheckAnswer compares this value with the level's entry in correctAnswerIndex, so the two have
  // to use the same numbering.
  r.Field("index", &PositionInSpaceElementController::index);
}

void PositionInSpaceReplayButton::Reflect(engine::Reflector<PositionInSpaceReplayButton>& r) {
  r.Field("Next", &PositionInSpaceReplayButton::Next);
}

}  // namespace games::tasks::picture_choice
