/*
 * Steps through the games by _currentGamePosition, which is -1 before Start, an index while a game
 * is played and games.size() at the end. NextGame clears the scene, moves the position and either
 * sets up that game or reports the task as done. In between, FixedUpdate turns a tap into
 * NextQuestion or WrongAnswer on the current game, and the controller calls back for text, stars
 * and sound. Its call to CurrentGameFinished closes the loop by leading to NextGame again.
 */
#include "games/tasks/option_games/option_games_manager.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/sequencers/game_manager.h"
#include "games/tasks/toolkit/pointer_world.h"

namespace games::tasks::option_games {

KL_REGISTER(OptionGamesManager)

engine::Ref<OptionGamesManager> OptionGamesManager::Instance;

namespace {

// Goes from the last child down, so a removal cannot shift an index still to be visited. A null
// parent is accepted, so callers can pass a holder that was never assigned.
void DestroyChildren(engine::GameObject* g) {
  if (!g) return;
  for (size_t i = g->childCount(); i-- > 0;) engine::Destroy(g->GetChild(i));
}

}  // namespace

void OptionGamesManager::Awake() {
  if (!Instance) Instance = engine::Ref<OptionGamesManager>(this);
}

// Only the manager that Instance names may reset it; another one that never became Instance leaves
// it alone when destroyed.
void OptionGamesManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void OptionGamesManager::Start() {
  // One below the first index, since NextGame raises the position before using it.
  _currentGamePosition = -1;
  if (uiElementsParentGameObject) uiElementsParentGameObject->SetActive(true);
  NextGame();
}

void OptionGamesManager::FixedUpdate() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  engine::Collider2D* hit = engine::Physics2D::OverlapPoint(PointerWorld());
  OptionGameController* game = GetCurrentGame();
  engine::GameObject* question = game ? game->CurrentQuestionObject() : nullptr;
  if (!hit || !question) return;
  engine::GameObject* picture = hit->gameObject();
  // Only the current question's pictures answer; anything else under the pointer is scenery.
  if (picture->parent() != question) return;
  // SetupGame attaches the pictures in order, so the sibling index is the picture number: with
  // correctAnswer 2 the third picture is right.
  if (picture->GetSiblingIndex() == GetCorrectAnswerOfCurrentQuestion())
    game->NextQuestion();
  else
    game->WrongAnswer(picture);
}

// With 2 games the position goes from -1 through 0 and 1 to 2, where the task ends; with no games
// it reaches 0 and the task ends at once.
void OptionGamesManager::NextGame() {
  ClearGameElements();
  ClearDecorations();
  ++_currentGamePosition;
  if (_currentGamePosition < static_cast<int>(games.size()))
    SetupCurrentGame();
  else
    TaskCompleted();
}

void OptionGamesManager::SetupCurrentGame() {
  OptionGameController* game = GetCurrentGame();
  if (!game) return;
  SetupTextPosition();
  if (!gameElementsGameObject) engine::Log::Error("OptionGamesManager: " + gameObject()->name() + " has no game elements object");
  // Without an elements object the questions hang on the manager's own object instead. SetupGame
  // calls back into SetQuestionText and SetupStars, so the text and the star row are filled by the
  // time it returns.
  game->SetupGame(this, gameElementsGameObject ? gameElementsGameObject.get() : gameObject());
  SetupDecorations(game->Decorations());
}

void OptionGamesManager::SetupTextPosition() {
  OptionGameController* game = GetCurrentGame();
  auto* rect = gameTextObject ? gameTextObject->GetComponent<engine::RectTransform>() : nullptr;
  if (!game || !rect) return;
  const frameworks::utility::Position2D at = game->GetQuestionTextPosition();
  rect->anchoredPosition = {at.X(), at.Y()};
}

void OptionGamesManager::SetQuestionText(const std::string& text) {
  if (gameTextObject) gameTextObject->setText(text);
}

void OptionGamesManager::SetupStars(int count) {
  ClearStars();
  if (!starsPanel || !starsLayoutElementPrefab) {
    if (count > 0) engine::Log::Error("OptionGamesManager: " + gameObject()->name() + " has no star row to fill");
    return;
  }
  for (int i = 0; i < count; ++i) {
    engine::Image* star = engine::Instantiate(starsLayoutElementPrefab.get(), starsPanel.get(), false);
    // A failed copy is left out, so starsBar can be shorter than count; the range check in
    // PaintGreyStar covers that.
    if (!star) continue;
    star->sprite = starGrey;
    starsBar.emplace_back(star);
  }
}

void OptionGamesManager::ClearStars() {
  DestroyChildren(starsPanel.get());
  starsBar.clear();
}

// The index is the question number, so answering question 0 colours the first star. An index
// outside the row is ignored.
void OptionGamesManager::PaintGreyStar(int index) {
  if (index < 0 || index >= static_cast<int>(starsBar.size())) return;
  if (engine::Image* star = starsBar[static_cast<size_t>(index)].get()) star->sprite = starColored;
}

void OptionGamesManager::SetupDecorations(const std::vector<Decoration>& decorations) {
  if (!decorationsParentGameObject) {
    if (!decorations.empty()) engine::Log::Error("OptionGamesManager: " + gameObject()->name() + " has no decorations object");
    return;
  }
  const OptionGameController* game = GetCurrentGame();
  const float scale = game ? game->CustomScale : 0;
  for (size_t i = 0; i < decorations.size(); ++i) {
    engine::GameObject* d = engine::GameObject::Attach(engine::GameObject::CreateDetached("Decoration " + std::to_string(i)),
                                                       decorationsParentGameObject.get());
    auto* sprite = d->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = decorations[i].decoration;
    sprite->sortingLayerName = "Interactive Shapes";
    // Set on the decoration itself, the scale changes its size but not its place, whereas
    // SetupGame scales the question object above the pictures.
    if (scale > 0) d->transform()->setLocalScale({scale, scale, scale});
    const frameworks::utility::Position2D& at = decorations[i].decorationPosition;
    d->transform()->setLocalPosition({at.X(), at.Y(), 1});
  }
}

void OptionGamesManager::ClearDecorations() { DestroyChildren(decorationsParentGameObject.get()); }

void OptionGamesManager::ClearGameElements() { DestroyChildren(gameElementsGameObject.get()); }

OptionGameController* OptionGamesManager::GetCurrentGame() {
  if (_currentGamePosition < 0 || _currentGamePosition >= static_cast<int>(games.size())) return nullptr;
  return &games[static_cast<size_t>(_currentGamePosition)];
}

int OptionGamesManager::GetCorrectAnswerOfCurrentQuestion() {
  OptionGameController* game = GetCurrentGame();
  const Option* q = game ? game->CurrentQuestion() : nullptr;
  // No sibling index equals -1, so without a current question no tap can count as right.
  return q ? q->CorrectAnswer() : -1;
}

// Must be asked before score is raised, as it finds the picture through the current question. It
// gives (0, 0, 0) when that question has no such child.
engine::Vector3 OptionGamesManager::GetCurrentCorrectAnswerPosition() {
  OptionGameController* game = GetCurrentGame();
  engine::GameObject* question = game ? game->CurrentQuestionObject() : nullptr;
  const int right = GetCorrectAnswerOfCurrentQuestion();
  if (!question || right < 0 || right >= static_cast<int>(question->childCount())) return {0, 0, 0};
  return question->GetChild(static_cast<size_t>(right))->transform()->localPosition();
}

void OptionGamesManager::PlayCorrectAnswerAudio() {
  if (SoundEffects && CorrectAnswerAudioClip) SoundEffects->PlayOneShot(CorrectAnswerAudioClip);
}

// Moves on only when the controller has no question left; a null or unfinished game leaves the
// position as it is.
void OptionGamesManager::CurrentGameFinished(OptionGameController* game) {
  if (game && game->CheckTaskComplete())
    NextGame();
  else
    engine::Log::Info("Finish this game first!");
}

// NextGame gets here with the position at games.size(), so CheckTaskComplete is already true when
// the queue is told.
void OptionGamesManager::TaskCompleted() {
  if (uiElementsParentGameObject) uiElementsParentGameObject->SetActive(false);
  if (auto* queue = frameworks::sequencers::GameManager::GetInstance())
    queue->CurrentGameFinished(this);
  else
    engine::Log::Error("OptionGamesManager: no game queue to report to");
}

void OptionGamesManager::Reflect(engine::Reflector<OptionGamesManager>& r) {
  r.Field("starsPanel", &OptionGamesManager::starsPanel)
      .Field("uiElementsParentGameObject", &OptionGamesManager::uiElementsParentGameObject)
      .Field("gameElementsGameObject", &OptionGamesManager::gameElementsGameObject)
      .Field("starsLayoutElementPrefab", &OptionGamesManager::starsLayoutElementPrefab)
      .Field("starColored", &OptionGamesManager::starColored)
      .Field("starGrey", &OptionGamesManager::starGrey)
      .Field("gameTextObject", &OptionGamesManager::gameTextObject)
      .Field("decorationsParentGameObject", &OptionGamesManager::decorationsParentGameObject)
      .Field("games", &OptionGamesManager::games)
      .Field("CorrectAnswerAudioClip", &OptionGamesManager::CorrectAnswerAudioClip)
      .Field("SoundEffects", &OptionGamesManager::SoundEffects)
      .Field("particleSystemPlaceHolder", &OptionGamesManager::particleSystemPlaceHolder);
}

}  // namespace games::tasks::option_games
