/*
 * Plays the lesson's scenes: an introduction, one chosen mini-game, a counting scene and an
 * ending. The lesson's currentScene index selects which one InitCurrent starts and FinishCurrent
 * ends. A scene builds its objects under a group of its own, runs its animations as coroutines
 * and, except for the ending, enables Next when it is done. Ending a scene destroys that group and
 * clears the reference to it, which coroutines still waiting use as the sign to stop.
 */
#include "games/scene/number_lesson/num_scenes.h"

#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/utility/animation_utility.h"
#include "frameworks/utility/clickable.h"
#include "games/scene/number_lesson/num_helpers.h"
#include "games/scene/number_lesson/num_wmg_game_controller.h"

namespace games::scene::number_lesson {

using engine::Ref;
using engine::Task;
using frameworks::utility::AnimationUtility;
using Game = NumWMGGameController;

namespace {

Ref<Game> Lesson() { return Game::Instance; }
engine::Renderer* RendererOf(const Ref<engine::GameObject>& g) { return g ? g->GetComponent<engine::Renderer>() : nullptr; }
Ref<engine::GameObject> CaptionObject(const Ref<Game>& game) {
  return game && game->textObject ? Ref<engine::GameObject>(game->textObject->gameObject()) : Ref<engine::GameObject>();
}
// Takes the reference itself, so the scene's member is cleared along with the object. Waiting
// coroutines test that member, and a second call finds null and destroys nothing.
void DestroyGroup(Ref<engine::GameObject>& group) {
  if (group) engine::Runtime::Destroy(group.get());
  group.reset();
}

Task<void> RunIntroduction(Ref<Game> game) {
  // The caption plays no part here; NumMiniGames::Init switches it on again.
  if (auto caption = CaptionObject(game)) caption->SetActive(false);
  NumIntroduction& s = game->_constructor._introduction;
  s._introductionParent = MakeGroup("Introduction", game->gameObject());
  s._numberObject = MakeSprite("Number", s._introductionParent.get(), s._numberSprite, EmptyShapesLayer, engine::Vector3(0, 0, 0));
  s._numberDescObject = MakeSprite("Number Description", s._introductionParent.get(), s._numberDescSprite, EmptyShapesLayer,
                                   ToVector(s._numberDescStartPosition));
  // Both start at scale 0, so neither shows before its own ScaleIn. The description stays hidden
  // while the number grows and moves.
  s._numberObject->transform()->setLocalScale(engine::Vector3(0, 0, 0));
  s._numberDescObject->transform()->setLocalScale(engine::Vector3(0, 0, 0));
  const float speed = game->_animationSpeed;
  const double delay = game->_delayBetweenAnims;
  // Local Refs let the later steps test whether the objects still exist without going back through
  // the lesson.
  Ref<engine::GameObject> number = s._numberObject, desc = s._numberDescObject;
  co_await AnimationUtility::ScaleIn(number, speed, EaseInOut(), 1, 0);
  co_await engine::WaitForSeconds(delay);
  if (!game || !number) co_return;
  // The target is read through the lesson that was just checked, not through s, which was taken
  // before the waits.
  co_await AnimationUtility::MoveTo(number, ToVector(game->_constructor._introduction._moveAnimationTargetPosition), speed, EaseInOut());
  co_await engine::WaitForSeconds(delay);
  if (!desc) co_return;
  co_await AnimationUtility::ScaleIn(desc, speed, EaseInOut(), 1, 0);
  if (!desc) co_return;
  // Not awaited: the rotation runs on by itself, and Next follows one second after it starts.
  AnimationUtility::RotateLoop(desc, engine::Vector3(0, 0, -15), speed * 0.5f).Forget();
  co_await engine::WaitForSeconds(1);
  if (game && desc) game->SetNextButtonEnabled(true);
}

// The counting step of a tapped object of the find scene.
Task<void> CountObject(Ref<Game> game, Ref<engine::GameObject> tapped) {
  if (!game || !tapped) co_return;
  NumFindObjects& s = game->_constructor._findObjects;
  // Without a counter prefab the objects are still counted, just without a number on them.
  engine::GameObject* badge = s.counterPrefab ? engine::Instantiate(s.counterPrefab.get()) : nullptr;
  // Raised before the label is written, so the first tapped object shows 1.
  s.count += 1;
  if (badge) {
    if (auto* label = badge->GetComponentInChildren<engine::TextMesh3D>(true)) label->text = std::to_string(s.count);
    badge->transform()->SetParent(tapped->transform(), false);
  }
  // An object counts once; a repeated tap would raise count past the number of sprites, and the
  // check below wants equality.
  if (auto* click = tapped->GetComponent<frameworks::utility::Clickable>()) click->DisableClick();
  if (badge) {
    Ref<engine::GameObject> b(badge);
    // The badge grows to the scale it came with, read here before the animation starts from 0.
    AnimationUtility::ScaleIn(b, 2.5f, {}, badge->transform()->localScale().x, 0).Forget();
  }
  game->PlayCorrectAnswerParticle(tapped.get()).Forget();
  if (s.count == static_cast<int>(s._sprites.size())) {
    co_await engine::WaitForSeconds(1.5);
    // Finish may have cleared the group during the pause, and Next must then not be enabled for
    // the scene that follows.
    if (game && game->_constructor._findObjects.parentObject) game->SetNextButtonEnabled(true);
  }
}

Task<void> RunFindObjects(Ref<Game> game) {
  NumFindObjects& s = game->_constructor._findObjects;
  s.count = 0;
  s.parentObject = MakeGroup("Find Objects", game->gameObject());
  SetCaption(s.textString);
  // The find-the-cubes game ends by fading the caption out, so its alpha has to be restored before
  // it can be seen again.
  if (game->textObject) game->textObject->color.a = 1;
  engine::GameObject* background = MakeSprite("Background Sprite", s.parentObject.get(), s.backgroundSprite, InteractiveShapesLayer,
                                              ToVector(s.backgroundPosition));
  for (size_t i = 0; i < s._sprites.size(); ++i) {
    // Children of the background, so they turn into view together with it and their positions are
    // offsets from it.
    engine::GameObject* g = MakeSprite("Sprite " + std::to_string(i + 1), background, s._sprites[i], EmptyShapesLayer,
                                       PositionAt(s._positions, i, "the find scene's positions"));
    auto* click = g->AddComponent<frameworks::utility::Clickable>();
    Ref<engine::GameObject> tapped(g);
    click->SetCallback([game, tapped] { CountObject(game, tapped).Forget(); });
  }
  // Turned edge-on, the background shows nothing at first; the rotation back to 0 swings the
  // picture open.
  background->transform()->setLocalEulerAngles(engine::Vector3(0, 90, 0));
  AnimationUtility::ScaleIn(CaptionObject(game), 0.8f, {}, 1, 0).Forget();
  co_await AnimationUtility::Rotate(Ref<engine::GameObject>(background), engine::Vector3(0, 0, 0), 0.8f);
}

Task<void> RunEndGame(Ref<Game> game) {
  NumEndGame& s = game->_constructor._endGameScene;
  s.parentObject = MakeGroup("End Game", game->gameObject());
  // Made without a parent so that the start position is in scene coordinates; joining the group
  // afterwards keeps that place.
  engine::GameObject* number = MakeSprite("Number", nullptr, s.sprite, InteractiveShapesLayer, ToVector(s.spriteStartPosition));
  number->transform()->SetParent(s.parentObject->transform(), true);
  SetCaption(s.textString, ToVector(s.textPosition));
  Ref<engine::GameObject> caption = CaptionObject(game);
  if (caption) caption->SetActive(true);
  // The caption's object is active but its text is switched off, which hides it until the jump has
  // ended.
  if (game->textObject) game->textObject->setEnabled(false);
  co_await AnimationUtility::JumpTo(Ref<engine::GameObject>(number), ToVector(s.spriteJumpPosition), s.jumpHeight, s.jumpSpeed, EaseInOut());
  // The scene may have been finished during the jump, in which case the caption now belongs to
  // another scene.
  if (!game || !game->_constructor._endGameScene.parentObject) co_return;
  if (game->textObject) game->textObject->setEnabled(true);
  co_await AnimationUtility::ScaleIn(caption, 1, EaseInOut(), 1, 0);
  if (game && game->_constructor._endGameScene.parentObject) game->PlayEndGameParticle();
}

}  // namespace

void NumIntroduction::Init() {
  if (Ref<Game> game = Lesson()) RunIntroduction(game).Forget();
}

Task<void> NumIntroduction::Finish() {
  Ref<Game> game = Lesson();
  // Without a lesson the fades still run, at a speed of 1.
  const float speed = game ? game->_animationSpeed : 1;
  Ref<engine::Renderer> number(RendererOf(_numberObject)), desc(RendererOf(_numberDescObject));
  AnimationUtility::FadeOut(number, speed).Forget();
  // Both fades get the same speed, so waiting for the second covers the first.
  co_await AnimationUtility::FadeOut(desc, speed);
  co_await engine::WaitForSeconds(0.5);
  // Reached through the checked lesson and not through this object, which is part of the lesson
  // and may have gone during the waits.
  if (game) DestroyGroup(game->_constructor._introduction._introductionParent);
}

void NumMiniGames::Init() {
  Ref<Game> game = Lesson();
  if (!game) return;
  if (auto caption = CaptionObject(game)) caption->SetActive(true);
  // Made before the game is chosen, so each type gets a group, and PaintNums gets one that stays
  // empty.
  minigamesParent = MakeGroup("Mini games", game->gameObject());
  engine::GameObject* group = minigamesParent.get();
  switch (type) {
    case MiniGameType::FindCubes: _findCubesGame.Init(group); break;
    case MiniGameType::CompleteJigsaw: _completeJigsawGame.Init(group).Forget(); break;
    case MiniGameType::ClickAndRotate: _clickAndRotateGame.Init(group).Forget(); break;
    case MiniGameType::DrawNum: _drawNumGame.Init(group).Forget(); break;
    case MiniGameType::PaintNums: break;
  }
}

namespace {
Task<void> FinishMiniGame(Ref<Game> game) {
  NumMiniGames& s = game->_constructor._miniGames;
  switch (s.type) {
    case MiniGameType::FindCubes: co_await s._findCubesGame.Finish(); break;
    case MiniGameType::CompleteJigsaw: co_await s._completeJigsawGame.Finish(); break;
    case MiniGameType::ClickAndRotate: co_await s._clickAndRotateGame.Finish(); break;
    case MiniGameType::DrawNum: co_await s._drawNumGame.Finish(); break;
    case MiniGameType::PaintNums: break;
  }
  // The group has to outlive the game's closing animation, so it is destroyed after the switch and
  // for all types alike.
  if (game) DestroyGroup(game->_constructor._miniGames.minigamesParent);
}
}  // namespace

void NumMiniGames::Finish() {
  // Detached, so the call returns while the closing animation is still running.
  if (Ref<Game> game = Lesson()) FinishMiniGame(game).Forget();
}

// Gives the chosen game's validation interface, or null for the types that have none.
IValidatable* NumMiniGames::ChosenGame() {
  if (type == MiniGameType::FindCubes) return &_findCubesGame;
  if (type == MiniGameType::CompleteJigsaw) return &_completeJigsawGame;
  return nullptr;
}

void NumFindObjects::Init() {
  if (Ref<Game> game = Lesson()) RunFindObjects(game).Forget();
}

Task<void> NumFindObjects::Finish() {
  Ref<Game> game = Lesson();
  if (!game) co_return;
  AnimationUtility::ScaleOut(CaptionObject(game), 1.5f, {}, 1).Forget();
  // Shrinking the group takes the background and the counted objects with it; the caption lies
  // outside and is shrunk separately.
  co_await AnimationUtility::ScaleOut(parentObject, 1.5f, {}, 1);
  if (game) DestroyGroup(game->_constructor._findObjects.parentObject);
}

void NumFindObjects::OnValidate() {
  // Runs before the sprites are checked, so the position list is adjusted even when a picture is
  // missing.
  FitPositions(_positions, _sprites.size());
  bool missing = false;
  for (const auto& s : _sprites) missing = missing || !s;
  FailMissing(missing, "Sprites", "NumFindObjects");
}

Task<void> NumEndGame::Init() {
  Ref<Game> game = Lesson();
  if (game) co_await RunEndGame(game);
}

void NumEndGame::Finish() {
  // Clearing the group also makes a RunEndGame that is still waiting stop at its next test, so the
  // ending's particles do not start late.
  DestroyGroup(parentObject);
  if (Ref<Game> game = Lesson()) game->StopEndGameParticle();
}

// Indexes 0 to 3 follow the order of play; an index outside them starts nothing.
void NumWMGConstructor::InitCurrent() {
  Ref<Game> game = Lesson();
  if (!game) return;
  switch (game->currentScene) {
    case 0: _introduction.Init(); break;
    case 1: _miniGames.Init(); break;
    case 2: _findObjects.Init(); break;
    case 3: _endGameScene.Init().Forget(); break;
    default: break;
  }
}

Task<void> NumWMGConstructor::FinishCurrent() {
  Ref<Game> game = Lesson();
  if (!game) co_return;
  // An effect from the last answer must not run on into the next scene.
  game->StopCorrectAnswerParticle();
  // The index is read here, so call this before moving currentScene on; otherwise the wrong scene
  // is ended.
  switch (game->currentScene) {
    // The introduction is the one scene waited for. The mini-game and the find scene close in the
    // background, so the next scene may start while they are still animating.
    case 0: co_await _introduction.Finish(); break;
    case 1: _miniGames.Finish(); break;
    case 2: _findObjects.Finish().Forget(); break;
    case 3: _endGameScene.Finish(); break;
    default: break;
  }
}

// The two created objects and their group are left out, as RunIntroduction makes them anew.
void NumIntroduction::Reflect(engine::Reflector<NumIntroduction>& r) {
  r.Field("_numberSprite", &NumIntroduction::_numberSprite)
      .Field("_moveAnimationTargetPosition", &NumIntroduction::_moveAnimationTargetPosition)
      .Field("_numberDescSprite", &NumIntroduction::_numberDescSprite)
      .Field("_numberDescStartPosition", &NumIntroduction::_numberDescStartPosition);
}

// All four games are stored whatever the type, so changing type keeps the settings of the others.
void NumMiniGames::Reflect(engine::Reflector<NumMiniGames>& r) {
  r.Field("type", &NumMiniGames::type)
      .Field("_findCubesGame", &NumMiniGames::_findCubesGame)
      .Field("_completeJigsawGame", &NumMiniGames::_completeJigsawGame)
      .Field("_clickAndRotateGame", &NumMiniGames::_clickAndRotateGame)
      .Field("_drawNumGame", &NumMiniGames::_drawNumGame);
}

// _positions is matched to _sprites by index; count and the group are run-time state and stay out.
void NumFindObjects::Reflect(engine::Reflector<NumFindObjects>& r) {
  r.Field("textString", &NumFindObjects::textString)
      .Field("backgroundSprite", &NumFindObjects::backgroundSprite)
      .Field("backgroundPosition", &NumFindObjects::backgroundPosition)
      .Field("counterPrefab", &NumFindObjects::counterPrefab)
      .Field("_sprites", &NumFindObjects::_sprites)
      .Field("_positions", &NumFindObjects::_positions);
}

void NumEndGame::Reflect(engine::Reflector<NumEndGame>& r) {
  r.Field("textString", &NumEndGame::textString)
      .Field("textPosition", &NumEndGame::textPosition)
      .Field("sprite", &NumEndGame::sprite)
      .Field("spriteStartPosition", &NumEndGame::spriteStartPosition)
      .Field("spriteJumpPosition", &NumEndGame::spriteJumpPosition)
      .Field("jumpSpeed", &NumEndGame::jumpSpeed)
      .Field("jumpHeight", &NumEndGame::jumpHeight);
}

void NumWMGConstructor::Reflect(engine::Reflector<NumWMGConstructor>& r) {
  r.Field("_introduction", &NumWMGConstructor::_introduction)
      .Field("_miniGames", &NumWMGConstructor::_miniGames)
      .Field("_findObjects", &NumWMGConstructor::_findObjects)
      .Field("_endGameScene", &NumWMGConstructor::_endGameScene);
}

}  // namespace games::scene::number_lesson
