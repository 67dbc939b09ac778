/*
 * Builds each level's grid at run time, compares the set of marked pieces with the level's right
 * set and moves through the levels in one chain. Select adds pieces to currentSelectPieces or
 * takes them out; CheckAnswer fades the grid away, then Verdict shows the message and calls
 * LevelGeneration, which builds the next level or finishes through EndGame. Piece taps and checks
 * reach the manager through the static Instance and are refused while inTask is up. CheckAnswer
 * and RestartGame raise that flag without testing it, so the test belongs to their callers.
 */
#include "games/tasks/picture_choice/my_game_manager.h"

#include <algorithm>

#include "core/animation_tasks/effects/fade_effects.h"
#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/colliders_2d.h"
#include "engine/render/particle_system.h"
#include "engine/ui/graphic.h"

namespace games::tasks::picture_choice {

KL_REGISTER(MyGameManager)
KL_REGISTER(MyGameElementController)
KL_REGISTER(ButtonCheckAnswer)
KL_REGISTER(MyReplayGame)

using core::animation_tasks::effects::FadeIn;
using core::animation_tasks::effects::FadeOut;
using frameworks::lesson_hooks::StandardLessonHooks;

namespace {

// Runs from 0 to 1 in one second. UnLoadLevel waits a fixed second for fades it does not await, so
// the two lengths have to be changed together.
engine::AnimationCurve FadeCurve() { return engine::AnimationCurve::EaseInOut(0, 0, 1, 1); }

// A UI message fades through its element renderer, made here if it was never drawn yet.
engine::Component* AsComponent(const engine::Ref<engine::Transform>& t) {
  if (t)
    if (auto* graphic = t->gameObject()->GetComponent<engine::Graphic>()) graphic->canvasRenderer();
  return t.get();
}

void Show(const engine::Ref<engine::Transform>& t, bool shown) {
  if (t) t->gameObject()->SetActive(shown);
}

}  // namespace

void MyGameManager::Start() {
  Instance = this;
  if (gameTextTransform) gameText = gameTextTransform->gameObject()->GetComponent<engine::Text>();
  // Overwrites the index carried by the level data with the position in the list; LevelGeneration
  // relies on 0 meaning the first level.
  for (size_t i = 0; i < levels.size(); ++i) levels[i].levelIndex = static_cast<int>(i);
  inTask = true;
  StartRoutine([this]() -> engine::Task<void> {
    co_await LevelGeneration();
    inTask = false;
  });
}

void MyGameManager::OnApplicationPause(bool) { StandardLessonHooks::OnApplicationPause(); }

engine::Task<void> MyGameManager::LevelGeneration() {
  currentSelectPieces.clear();
  if (levelCounter == 0) RegisterLessonStart();
  // With three levels the counter is 3 once the last one has been built, so the call that follows
  // its verdict ends the lesson. An empty list comes here at once, after a lesson start has been
  // registered.
  if (levelCounter >= static_cast<int>(levels.size())) {
    RegisterLessonEnd();
    co_await UnLoadLevel();
    co_await EndGame();
    // EndGame leaves the flag raised; lowering it here is what lets a replay begin.
    inTask = false;
    co_return;
  }
  currentLevel = levelCounter;
  levelCounter += 1;
  if (levels[static_cast<size_t>(currentLevel)].levelIndex != 0) co_await UnLoadLevel();
  LoadLevel();
}

void MyGameManager::LoadLevel() {
  if (currentLevel < 0 || currentLevel >= static_cast<int>(levels.size()) || !parent) return;
  const Level& level = levels[static_cast<size_t>(currentLevel)];
  if (gameText) {
    const std::string& localized = core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(level.localizedString);
    // levelText stands in when the current locale gives an empty question.
    gameText->setText(localized.empty() ? level.levelText : localized);
  }
  engine::Ref<engine::Sprite> backdrop;
  if (level.spriteBackFon)
    if (auto* sr = level.spriteBackFon->gameObject()->GetComponent<engine::SpriteRenderer>()) backdrop = sr->sprite;
  for (size_t i = 0; i < level.figuresOnLevel.size(); ++i) {
    engine::GameObject* piece = engine::GameObject::Create("Piece " + std::to_string(i));
    auto* controller = piece->AddComponent<MyGameElementController>();
    auto* back = piece->AddComponent<engine::SpriteRenderer>();
    back->sprite = backdrop;
    piece->AddComponent<engine::BoxCollider2D>();
    piece->transform()->setLocalScale({2.25f, 2.25f, 2.25f});
    piece->SetParent(parent->gameObject(), true);
    const int n = static_cast<int>(i);
    // Even pieces go left and odd ones right, and the integer division puts two in a row: piece 3
    // lands at x 2.5 and, being in row 1, at y 1.5 - 2 = -0.5.
    piece->transform()->setLocalPosition({n % 2 == 0 ? -2.5f : 2.5f, 1.5f - 2.f * static_cast<float>(n / 2), 0});
    engine::GameObject* picture = engine::GameObject::Create("Picture");
    auto* sr = picture->AddComponent<engine::SpriteRenderer>();
    sr->sprite = level.figuresOnLevel[i];
    sr->sortingOrder = 2;
    // The picture has to be the piece's first child, because UnLoadLevel finds it with GetChild(0)
    // to fade it.
    picture->SetParent(piece, false);
    // Cancels the piece's own scale, 2.25 * (1 / 2.25) = 1, so that only the backdrop is enlarged.
    picture->transform()->setLocalScale({1 / 2.25f, 1 / 2.25f, 1 / 2.25f});
    picture->transform()->setLocalPosition({0, 0, 0});
    controller->index = n;
    controller->backFon = back;
  }
}

void MyGameManager::Select(MyGameElementController* piece) {
  if (!piece) return;
  const bool marked = currentSelectPieces.count(piece->index) == 0;
  if (marked)
    currentSelectPieces.insert(piece->index);
  else
    currentSelectPieces.erase(piece->index);
  if (piece->backFon) piece->backFon->color = marked ? engine::Color(0, 1, 0, 1) : engine::Color(1, 1, 1, 1);
}

void MyGameManager::CheckAnswer() {
  inTask = true;
  StartRoutine([this]() -> engine::Task<void> {
    bool right = false;
    if (currentLevel >= 0 && currentLevel < static_cast<int>(levels.size())) {
      const auto& correct = levels[static_cast<size_t>(currentLevel)].correctAnswerIndex;
      // Equal sizes plus every right index being marked means equal sets. With right answers 0 and
      // 2, marking 0, 1 and 2 fails on size, and marking 0 and 1 fails on 2. The list must not
      // name an index twice, as the marked set counts it once. If the list is empty, a check with
      // no marks is right.
      right = currentSelectPieces.size() == correct.size() &&
              std::all_of(correct.begin(), correct.end(), [this](int i) { return currentSelectPieces.count(i) > 0; });
    }
    co_await UnLoadLevel();
    co_await Verdict(right);
    inTask = false;
  });
}

engine::Task<void> MyGameManager::UnLoadLevel() {
  inTask = true;
  if (parent) {
    for (const auto& piece : parent->gameObject()->children()) {
      if (auto* sr = piece->GetComponent<engine::SpriteRenderer>()) FadeOut(sr, FadeCurve()).RunTask().Forget();
      if (piece->childCount() > 0)
        if (auto* sr = piece->GetChild(0)->GetComponent<engine::SpriteRenderer>()) FadeOut(sr, FadeCurve()).RunTask().Forget();
    }
  }
  co_await engine::WaitForSeconds(1);
  co_await engine::NextFrame();
  if (parent) {
    // The pointers are copied first so that the destroying loop does not walk a child list that
    // may change under it.
    std::vector<engine::GameObject*> pieces;
    for (const auto& piece : parent->gameObject()->children()) pieces.push_back(piece.get());
    for (engine::GameObject* piece : pieces) engine::Destroy(piece);
  }
  // Lowered even when the caller has more steps to run; Verdict and EndGame therefore raise the
  // flag again as they begin.
  inTask = false;
}

engine::Task<void> MyGameManager::CorrectAnswer() { return Verdict(true); }
engine::Task<void> MyGameManager::WrongAnswer() { return Verdict(false); }

engine::Task<void> MyGameManager::Verdict(bool right) {
  inTask = true;
  // This has to come before LevelGeneration, which registers the lesson end after the last level;
  // otherwise the last answer would arrive after the end.
  RegisterAnswer(right);
  const engine::Ref<engine::Transform> message = right ? correctAnswerText : wrongAnswerText;
  co_await FadeIn(AsComponent(message), FadeCurve()).RunTask();
  co_await engine::WaitForSeconds(1);
  co_await FadeOut(AsComponent(message), FadeCurve()).RunTask();
  co_await LevelGeneration();
  inTask = false;
}

engine::Task<void> MyGameManager::EndGame() {
  // Taps wait until the end screen stands: a replay pressed while it fades in would start a
  // level that the end's own finish then marks as idle halfway through its making.
  inTask = true;
  gameEnd = true;
  // With the counter at 0 the next LevelGeneration registers a new lesson start and builds the
  // first level, so RestartGame needs no reset of its own.
  levelCounter = 0;
  currentLevel = levels.empty() ? -1 : 0;
  Show(gameTextTransform, false);
  Show(nextButt, false);
  if (ButtonHolder) ButtonHolder->SetActive(false);
  if (!endPS) {
    if (engine::GameObject* tpl = engine::Resources::Load<engine::GameObject>("EndPS")) {
      endPS = engine::Instantiate(tpl, engine::Vector3(0, -5, 0), engine::Quaternion(1, 0, 0, 0));
      if (auto* system = endPS->GetComponentInChildren<engine::ParticleSystem>(true)) system->Play();
    } else {
      engine::Log::Error("MyGameManager: the template \"EndPS\" is missing; no end particles");
    }
  }
  if (outro) outro->SetActive(true);
  if (replayButton) {
    replayButton->gameObject()->SetActive(true);
    co_await FadeIn(AsComponent(replayButton), FadeCurve()).RunTask();
  }
}

void MyGameManager::RestartGame() {
  inTask = true;
  StartRoutine([this]() -> engine::Task<void> {
    if (ButtonHolder) ButtonHolder->SetActive(true);
    if (replayButton) co_await FadeOut(AsComponent(replayButton), FadeCurve()).RunTask();
    Show(gameTextTransform, true);
    Show(nextButt, true);
    Show(replayButton, false);
    co_await LevelGeneration();
    gameEnd = false;
    inTask = false;
  });
}

void MyGameManager::RegisterLessonStart() { StandardLessonHooks::RegisterLessonStart(); }
void MyGameManager::RegisterAnswer(bool isAnswerRight) { StandardLessonHooks::RegisterAnswer(isAnswerRight); }
void MyGameManager::RegisterLessonEnd() { StandardLessonHooks::RegisterLessonEnd(); }

void MyGameElementController::OnMouseDown() {
  MyGameManager* game = MyGameManager::Instance.get();
  if (game && !game->inTask) game->Select(this);
}

void ButtonCheckAnswer::Awake() {
  button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Error("ButtonCheckAnswer: " + gameObject()->name() + " has no button");
    return;
  }
  button->onClick.AddListener([] {
    MyGameManager* game = MyGameManager::Instance.get();
    // gameEnd keeps checks out on the end screen, where inTask is already down and currentLevel is
    // back at the first level.
    if (game && !game->inTask && !game->gameEnd) game->CheckAnswer();
  });
}

void MyReplayGame::Awake() {
  button = GetComponent<engine::Button>();
  if (button)
    button->onClick.AddListener([self = engine::Ref<MyReplayGame>(this)] {
      if (self) self->Press();
    });
}

void MyReplayGame::Press() {
  MyGameManager* game = MyGameManager::Instance.get();
  if (!game) return;
  if (game->endPS) {
    if (auto* system = game->endPS->GetComponentInChildren<engine::ParticleSystem>(true)) system->Stop();
    engine::Destroy(game->endPS.get());
    game->endPS = nullptr;
  }
  if (game->inTask) return;
  // The outro is hidden here because RestartGame does not touch it.
  if (game->outro) game->outro->SetActive(false);
  game->RestartGame();
}

void Level::Reflect(engine::Reflector<Level>& r) {
  r.Field("levelIndex", &Level::levelIndex)
      .Field("spriteBackFon", &Level::spriteBackFon)
      .Field("figuresOnLevel", &Level::figuresOnLevel)
      .Field("correctAnswerIndex", &Level::correctAnswerIndex)
      .Field("levelText", &Level::levelText)
      .Field("localizedString", &Level::localizedString);
}

// gameText, the level counters, the marks, the flags and endPS are not listed: Start and the game
// steps fill them in.
void MyGameManager::Reflect(engine::Reflector<MyGameManager>& r) {
  r.Field("correctAnswerText", &MyGameManager::correctAnswerText);
  r.Field("wrongAnswerText", &MyGameManager::wrongAnswerText);
  r.Field("outro", &MyGameManager::outro);
  r.Field("ButtonHolder", &MyGameManager::ButtonHolder);
  r.Field("gameTextTransform", &MyGameManager::gameTextTransform);
  r.Field("replayButton", &MyGameManager::replayButton);
  r.Field("nextButt", &MyGameManager::nextButt);
  r.Field("levels", &MyGameManager::levels);
  r.Field("parent", &MyGameManager::parent);
}

}  // namespace games::tasks::picture_choice
