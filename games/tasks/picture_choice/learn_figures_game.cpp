/*
 * Runs a one-answer game as chains of coroutines around one selection and a level counter. Start
 * grows the first level; a tap reaches Press through the static Instance and moves the selection;
 * the check button calls CheckAnswer, which settles the verdict, raises currentLevel and goes on
 * to LoadLevel or, past the last level, to LoadFinalScene. inTask is raised before each chain and
 * lowered at its end, and taps, checks and replays are refused meanwhile. The counter has to be
 * raised before LoadLevel, which clears away the level at currentLevel - 1.
 */
#include "games/tasks/picture_choice/learn_figures_game.h"

#include <string>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "games/tasks/picture_choice/one_answer_steps.h"

namespace games::tasks::picture_choice {

KL_REGISTER(GameLearnFigures)
KL_REGISTER(GameLearnFiguresElementController)
KL_REGISTER(VimbloGame2CheckButton)
KL_REGISTER(VimbloGame2ReplayButton)

using frameworks::lesson_hooks::StandardLessonHooks;

namespace {
constexpr const char* kWho = "GameLearnFigures";
}

void GameLearnFigures::Start() {
  const int prepared = gameObjHolder ? static_cast<int>(gameObjHolder->childCount()) : 0;
  // A count that is zero, negative or above the number of prepared groups is replaced by that
  // number: with 3 groups, 5 or 0 becomes 3, while 2 stays 2.
  if (maxLevel <= 0 || maxLevel > prepared) {
    engine::Log::Error(std::string(kWho) + ": " + std::to_string(maxLevel) + " levels asked for, " +
                       std::to_string(prepared) + " prepared; " + std::to_string(prepared) + " are played");
    maxLevel = prepared;
  }
  inTask = true;
  Instance = this;
  StartRoutine([this]() -> engine::Task<void> {
    co_await LoadLevel();
    inTask = false;
  });
}

void GameLearnFigures::OnApplicationPause(bool) { StandardLessonHooks::OnApplicationPause(); }

int GameLearnFigures::RightIndex(int level) const {
  if (level < 0 || static_cast<size_t>(level) >= correctAnswerIndex.size()) {
    engine::Log::Error(std::string(kWho) + ": no right answer for level " + std::to_string(level));
    // This must not be -1, which would pass the level without a selection; with -2 a picture still
    // has to be selected and is then judged wrong.
    return -2;  // matches no picture
  }
  return correctAnswerIndex[static_cast<size_t>(level)];
}

void GameLearnFigures::Unselect() {
  if (selectElement) selectElement->TurnOffImage();
  selectElement = nullptr;
}

engine::Task<void> GameLearnFigures::LoadLevel() {
  // Level 0 has nothing before it to clear, at start or on a replay, since LoadFinalScene sets the
  // counter back to 0.
  if (currentLevel != 0) co_await UnLoadLevel();
  Unselect();
  if (questionLabel) {
    const bool has = static_cast<size_t>(currentLevel) < levelQuestion.size();
    questionLabel->setText(
        has ? core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(levelQuestion[static_cast<size_t>(currentLevel)])
            : "");
    // Not awaited, so the question and the pictures grow together and only the level's growth
    // holds up the routine.
    ScaleInOf(questionLabel->transform()).Forget();
  }
  engine::Transform* level = LevelOf(gameObjHolder, currentLevel, kWho);
  if (level) level->gameObject()->SetActive(true);
  co_await ScaleInOf(level);
  if (currentLevel == 0) RegisterLessonStart();
}

engine::Task<void> GameLearnFigures::UnLoadLevel() {
  Unselect();
  if (questionLabel) ScaleOutOf(questionLabel->transform()).Forget();
  co_await ScaleOutOf(LevelOf(gameObjHolder, currentLevel - 1, kWho));
}

void GameLearnFigures::Press(GameLearnFiguresElementController* picture) {
  if (inTask || !picture) return;
  // A second tap on the selected picture clears the selection, after which a check is ignored
  // unless the level's right index is -1.
  if (selectElement.get() == picture) {
    Unselect();
    return;
  }
  Unselect();
  selectElement = picture;
  picture->TurnOnImage();
}

void GameLearnFigures::CheckAnswer() {
  const int rightIndex = RightIndex(currentLevel);
  if (!selectElement && rightIndex != -1) return;
  inTask = true;
  const bool passed = rightIndex == -1;
  // On a passed level selectElement may be empty, and the short circuit keeps it from being read.
  // The verdict is fixed here, before the routine starts, and is carried in by value.
  const bool right = passed || selectElement->currentElementIndex == rightIndex;
  StartRoutine([this, passed, right]() -> engine::Task<void> {
    RegisterAnswer(right);
    if (!passed) {
      const engine::Ref<engine::Transform> image = right ? pravilnoImage : nepravilnoImage;
      if (image) image->gameObject()->SetActive(true);
      co_await FadeInOf(image);
      co_await engine::WaitForSeconds(0.5);
      co_await FadeOutOf(image);
      if (image) image->gameObject()->SetActive(false);
    }
    currentLevel += 1;
    // With maxLevel 3, a check on level 2 raises the counter to 3 and ends the game. UnLoadLevel
    // must run before LoadFinalScene, which resets the counter and so loses the index of the level
    // to shrink.
    if (currentLevel >= maxLevel) {
      RegisterLessonEnd();
      co_await UnLoadLevel();
      co_await LoadFinalScene();
    } else {
      co_await LoadLevel();
    }
    inTask = false;
  });
}

engine::Task<void> GameLearnFigures::LoadFinalScene() {
  if (Outro) Outro->SetActive(true);
  // A copy is made only if none is held; RemoveEndParticles empties the reference on a replay, so
  // the next end gets a new one.
  if (!endPS) endPS = SpawnEndParticles(kWho);
  gameIsEnd = true;
  currentLevel = 0;
  selectElement = nullptr;
  if (ButtonPlace) ButtonPlace->SetActive(false);
  co_await engine::WaitForSeconds(0.5);
  co_await ScaleInOf(restartButton);
}

void GameLearnFigures::RestartGame() {
  if (inTask) return;
  inTask = true;
  StartRoutine([this]() -> engine::Task<void> {
    if (Outro) Outro->SetActive(false);
    RemoveEndParticles(endPS);
    co_await ScaleOutOf(restartButton);
    if (ButtonPlace) ButtonPlace->SetActive(true);
    co_await LoadLevel();
    gameIsEnd = false;
    inTask = false;
  });
}

void GameLearnFigures::RegisterLessonStart() { StandardLessonHooks::RegisterLessonStart(); }
void GameLearnFigures::RegisterAnswer(bool isAnswerRight) { StandardLessonHooks::RegisterAnswer(isAnswerRight); }
void GameLearnFigures::RegisterLessonEnd() { StandardLessonHooks::RegisterLessonEnd(); }

void GameLearnFiguresElementController::Awake() {
  if (engine::GameObject* up = gameObject()->parent()) image = up->GetComponent<engine::Image>();
}

void GameLearnFiguresElementController::OnPointerDown(const engine::PointerEventData&) {
  if (GameLearnFigures* game = GameLearnFigures::Instance.get()) game->Press(this);
}

void GameLearnFiguresElementController::TurnOnImage() {
  Tint(image, true);
  selected = true;
}

void GameLearnFiguresElementController::TurnOffImage() {
  Tint(image, false);
  selected = false;
}

void VimbloGame2CheckButton::Awake() {
  checkButton = GetComponent<engine::Button>();
  if (!checkButton) {
    engine::Log::Error("VimbloGame2CheckButton: " + gameObject()->name() + " has no button");
    return;
  }
  checkButton->onClick.AddListener([] {
    GameLearnFigures* game = GameLearnFigures::Instance.get();
    // CheckAnswer does not test these flags itself. On the final scene inTask is down again and
    // currentLevel is 0, so without gameIsEnd a press could judge level 0.
    if (game && !game->inTask && !game->gameIsEnd) game->CheckAnswer();
  });
}

void VimbloGame2ReplayButton::Awake() {
  button = GetComponent<engine::Button>();
  if (button)
    button->onClick.AddListener([] {
      if (GameLearnFigures* game = GameLearnFigures::Instance.get()) game->RestartGame();
    });
}

void GameLearnFigures::Reflect(engine::Reflector<GameLearnFigures>& r) {
  r.Field("gameObjHolder", &GameLearnFigures::gameObjHolder);
  r.Field("questionLabel", &GameLearnFigures::questionLabel);
  r.Field("levelQuestion", &GameLearnFigures::levelQuestion);
  r.Field("correctAnswerIndex", &GameLearnFigures::correctAnswerIndex);
  r.Field("maxLevel", &GameLearnFigures::maxLevel);
  r.Field("pravilnoImage", &GameLearnFigures::pravilnoImage);
  r.Field("nepravilnoImage", &GameLearnFigures::nepravilnoImage);
  r.Field("restartButton", &GameLearnFigures::restartButton);
  r.Field("Outro", &GameLearnFigures::Outro);
  r.Field("ButtonPlace", &GameLearnFigures::ButtonPlace);
}

void GameLearnFiguresElementController::Reflect(engine::Reflector<GameLearnFiguresElementController>& r) {
  r.Field("currentElementIndex", &GameLearnFiguresElementController::currentElementIndex);
}

}  // namespace games::tasks::picture_choice
