/*
 * Runs a row of picture questions, one picked picture each. `LoadUnloadLevel` swaps the old level
 * for the next, a picture press goes to `Press`, and the check button's `CheckAnswer` shows the
 * verdict and loads again, until the levels run out and the replay button grows in. `inTask` is
 * raised before each routine and dropped as its last act; presses, checks and restarts are ignored
 * meanwhile. Once a level is loaded, `currentLevel` is one more than the index of the level on
 * screen.
 */
#include "games/tasks/picture_choice/comparison_game.h"

#include <memory>
#include <string>

#include "engine/async/awaitables.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "frameworks/tasks/level_randoms.h"
#include "games/tasks/picture_choice/one_answer_steps.h"

namespace games::tasks::picture_choice {

KL_REGISTER(VimbloGameComparisonManager)
KL_REGISTER(VimbloGameComparisonController)
KL_REGISTER(VimbloGameComparisonCheckButton)
KL_REGISTER(VimbloGameComparisonReplayButton)

using frameworks::lesson_hooks::StandardLessonHooks;

namespace {
constexpr const char* kWho = "VimbloGameComparisonManager";
}

VimbloGameComparisonManager::VimbloGameComparisonManager() {
  // Added at construction, so it is in place before Start makes the first shuffle.
  RandomHolder.randoms.push_back(std::make_shared<frameworks::tasks::TagRandom>());
}

void VimbloGameComparisonManager::Shuffle() {
  if (!levelHolder) return;
  // The shuffle sees only shown pictures, and the levels wait hidden: show them for it.
  std::vector<std::pair<engine::GameObject*, bool>> shown;
  for (size_t i = 0; i < levelHolder->childCount(); ++i) {
    engine::GameObject* level = levelHolder->GetChild(i)->gameObject();
    shown.emplace_back(level, level->activeSelf());
    level->SetActive(true);
  }
  RandomHolder.ObjectInit(levelHolder->gameObject());
  RandomHolder.Randomize();
  // The flags are kept with the level objects, not their positions, so each level gets its own
  // state back even if the shuffle reorders them.
  for (auto& [level, was] : shown) level->SetActive(was);
}

void VimbloGameComparisonManager::Start() {
  Shuffle();
  inTask = true;
  // Pictures and buttons look the game up here at each press, so presses before this find no game
  // and do nothing.
  Instance = this;
  StartRoutine([this]() -> engine::Task<void> {
    co_await LoadUnloadLevel();
    inTask = false;
  });
}

void VimbloGameComparisonManager::OnApplicationPause(bool) { StandardLessonHooks::OnApplicationPause(); }

engine::Task<void> VimbloGameComparisonManager::ShowLevel(int k) {
  engine::Transform* level = LevelOf(levelHolder, k, kWho);
  if (level) level->gameObject()->SetActive(true);
  if (textBox) {
    // A level without an id gets -1: with three ids, k = 3 is past the end, and a negative k
    // becomes a huge size_t that fails the same test.
    const int id = static_cast<size_t>(k) < levelQuestionIds.size() ? levelQuestionIds[static_cast<size_t>(k)] : -1;
    const auto* entry = core::localization::LocalizedDatabase::LookUp(localizedDatabase.get(), id, kWho);
    // Emptied when no entry is found, so the last level's question does not stay up.
    textBox->setText(entry ? core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(*entry) : "");
  }
  // Not awaited, so the level and the text grow together; the routine then waits for the text's
  // growth alone.
  if (level) ScaleInOf(level).Forget();
  co_await ScaleInOf(textBox ? textBox->transform() : nullptr);
}

// Acts on the count of levels already loaded. With three levels, 0 shows level 0, 1 and 2 hide the
// level before and show their own, and 3 ends the lesson.
engine::Task<void> VimbloGameComparisonManager::LoadUnloadLevel() {
  const int c = currentLevel;
  if (c == 0) {
    co_await ShowLevel(0);
    // Comes after the first level has grown in, and again on each replay, since a restart sets the
    // count back to 0.
    RegisterLessonStart();
  } else if (c < Levels()) {
    if (textBox) ScaleOutOf(textBox->transform()).Forget();
    // Awaited, so the old level has shrunk away before the next one appears.
    co_await ScaleOutOf(LevelOf(levelHolder, c - 1, kWho));
    co_await ShowLevel(c);
  } else {
    RegisterLessonEnd();
    co_await EndGame();
  }
  currentLevel = c + 1;
}

void VimbloGameComparisonManager::Press(VimbloGameComparisonController* picture) {
  if (inTask || !picture) return;
  // A second press on the picked picture takes the choice back, leaving nothing to check.
  if (currentSelected.get() == picture) {
    picture->TurnOffImage();
    currentSelected = nullptr;
    return;
  }
  if (currentSelected) currentSelected->TurnOffImage();
  currentSelected = picture;
  picture->TurnOnImage();
}

void VimbloGameComparisonManager::CheckAnswer() {
  if (!currentSelected) return;
  // Read before the selection is cleared below; the verdict needs it and the next level must start
  // with nothing picked.
  const int picked = currentSelected->currentIndex;
  currentSelected->TurnOffImage();
  currentSelected = nullptr;
  // Shuts out presses and further checks until the next level is in place.
  inTask = true;
  // Loading has already moved the count on: while the first level is on screen `currentLevel` is
  // 1, so k is 0.
  const int k = currentLevel - 1;
  bool right = false;
  // A level number outside the range is logged and counts as a wrong answer.
  if (k >= 0 && k < Levels())
    right = picked == correctAnswerIndex[static_cast<size_t>(k)];
  else
    engine::Log::Error(std::string(kWho) + ": no right answer for level " + std::to_string(k));
  StartRoutine([this, right]() -> engine::Task<void> {
    co_await Verdict(right);
    co_await LoadUnloadLevel();
    inTask = false;
  });
}

// The answer is registered first, then the matching image stays for a second between growing and
// shrinking. The caller loads the next level either way, so a wrong answer gets no second try.
engine::Task<void> VimbloGameComparisonManager::Verdict(bool right) {
  RegisterAnswer(right);
  const engine::Ref<engine::Transform> image = right ? correctAnswerImage : incorrectAnswerImage;
  co_await ScaleInOf(image);
  co_await engine::WaitForSeconds(1);
  co_await ScaleOutOf(image);
}

engine::Task<void> VimbloGameComparisonManager::EndGame() {
  // Keeps the check button quiet on the end screen, where `inTask` has dropped again.
  gameIsEnd = true;
  if (textBox) ScaleOutOf(textBox->transform()).Forget();
  co_await ScaleOutOf(LevelOf(levelHolder, Levels() - 1, kWho));
  co_await ScaleInOf(replayButton);
}

void VimbloGameComparisonManager::RestartGame() {
  if (inTask) return;
  Shuffle();
  inTask = true;
  // Zero sends `LoadUnloadLevel` down its first branch, which shows level 0 without hiding a level
  // before it.
  currentLevel = 0;
  if (currentSelected) currentSelected->TurnOffImage();
  currentSelected = nullptr;
  StartRoutine([this]() -> engine::Task<void> {
    co_await ScaleOutOf(replayButton);
    co_await LoadUnloadLevel();
    // Lowered only once the first level is back, together with `inTask`, so checking opens again
    // at that point.
    gameIsEnd = false;
    inTask = false;
  });
}

void VimbloGameComparisonManager::RegisterLessonStart() { StandardLessonHooks::RegisterLessonStart(); }
void VimbloGameComparisonManager::RegisterAnswer(bool isAnswerRight) { StandardLessonHooks::RegisterAnswer(isAnswerRight); }
void VimbloGameComparisonManager::RegisterLessonEnd() { StandardLessonHooks::RegisterLessonEnd(); }

void VimbloGameComparisonController::Awake() { image = GetComponent<engine::Image>(); }

void VimbloGameComparisonController::OnPointerDown(const engine::PointerEventData&) {
  // A press before the game has started, or with no game present, is dropped.
  if (VimbloGameComparisonManager* game = VimbloGameComparisonManager::Instance.get()) game->Press(this);
}

void VimbloGameComparisonController::TurnOnImage() {
  Tint(image, true);
  isSelected = true;
}

void VimbloGameComparisonController::TurnOffImage() {
  Tint(image, false);
  isSelected = false;
}

void VimbloGameComparisonCheckButton::Awake() {
  _button = GetComponent<engine::Button>();
  if (!_button) {
    engine::Log::Error("VimbloGameComparisonCheckButton: " + gameObject()->name() + " has no button");
    return;
  }
  _button->onClick.AddListener([] {
    VimbloGameComparisonManager* game = VimbloGameComparisonManager::Instance.get();
    // The test belongs here because `CheckAnswer` itself looks only at whether a picture is
    // picked.
    if (game && !game->inTask && !game->gameIsEnd) game->CheckAnswer();
  });
}

void VimbloGameComparisonReplayButton::Awake() {
  button = GetComponent<engine::Button>();
  if (button)
    button->onClick.AddListener([] {
      // No test of `inTask` is needed here, since `RestartGame` makes its own.
      if (VimbloGameComparisonManager* game = VimbloGameComparisonManager::Instance.get()) game->RestartGame();
    });
}

void VimbloGameComparisonManager::Reflect(engine::Reflector<VimbloGameComparisonManager>& r) {
  r.Field("levelHolder", &VimbloGameComparisonManager::levelHolder);
  r.Field("textBox", &VimbloGameComparisonManager::textBox);
  r.Field("levelQuestionIds", &VimbloGameComparisonManager::levelQuestionIds);
  r.Field("localizedDatabase", &VimbloGameComparisonManager::localizedDatabase);
  r.Field("correctAnswerIndex", &VimbloGameComparisonManager::correctAnswerIndex);
  r.Field("correctAnswerImage", &VimbloGameComparisonManager::correctAnswerImage);
  r.Field("incorrectAnswerImage", &VimbloGameComparisonManager::incorrectAnswerImage);
  r.Field("replayButton", &VimbloGameComparisonManager::replayButton);
}

void VimbloGameComparisonController::Reflect(engine::Reflector<VimbloGameComparisonController>& r) {
  // The number matched against the level's entry in `correctAnswerIndex`: if that entry is 2, a
  // picture is right only when its own number is 2.
  r.Field("currentIndex", &VimbloGameComparisonController::currentIndex);
}

}  // namespace games::tasks::picture_choice
