/*
 * Runs four small puzzles on top of the one lesson object. An Init fills the scene's group with
 * sprites or prefab copies and sets the caption; the player's taps, or pieces reporting through
 * IncrementScore, then update a score or trigger a comparison that enables the Next button. Finish
 * animates the result away. Much of this runs as coroutines that outlast the call that started
 * them, so they hold Refs to the lesson and its objects and test them again after a wait, because
 * the scene may be left midway.
 */
#include "games/scene/number_lesson/mini_games.h"

#include <cmath>

#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/colliders_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/utility/animation_utility.h"
#include "frameworks/utility/draggable.h"
#include "frameworks/utility/id.h"
#include "games/scene/number_lesson/num_helpers.h"
#include "games/scene/number_lesson/num_wmg_game_controller.h"
#include "games/scene/number_lesson/paint_cell.h"

namespace games::scene::number_lesson {

using engine::Ref;
using engine::Task;
using frameworks::utility::AnimationUtility;
using frameworks::utility::Clickable;
using Game = NumWMGGameController;

namespace {

Ref<engine::GameObject> CaptionObject(const Ref<Game>& game) {
  return game && game->textObject ? Ref<engine::GameObject>(game->textObject->gameObject()) : Ref<engine::GameObject>();
}
Ref<engine::Renderer> RendererOf(engine::GameObject* g) { return Ref<engine::Renderer>(g ? g->GetComponent<engine::Renderer>() : nullptr); }
Ref<engine::Renderer> CaptionRenderer(const Ref<Game>& game) { return RendererOf(CaptionObject(game).get()); }

// Works in both directions: with 3 sprites, a list of 5 positions loses its last 2, and a list of
// 1 gains 2 default entries.
void FillPositions(std::vector<Position2D>& list, size_t count) { list.resize(count); }

// ---- find the cubes

void TapCube(Ref<Game> game, Ref<engine::GameObject> tapped) {
  // The callback that leads here keeps Refs, so a tap that arrives after the lesson or the object
  // has gone ends at this test.
  if (!game || !tapped) return;
  FindCubesGame& s = game->_constructor._miniGames._findCubesGame;
  auto* id = tapped->GetComponent<frameworks::utility::ID>();
  if (!id || id->Id() != s._correctAnswer) return;  // a wrong object takes no notice
  // The sign becomes a child of the found object, which is how FindCubesGame::Finish reaches it to
  // fade it as well.
  engine::GameObject* sign = MakeSprite("Correct sign", tapped.get(), s.correctAnswerSprite, TopLayer, engine::Vector3(0.45f, 0.45f, 0));
  AnimationUtility::ScaleIn(Ref<engine::GameObject>(sign), 3, {}, 1, 0).Forget();
  // The collider goes off after the first hit. A second point from the same object could carry
  // score past total, and the check below compares for equality.
  if (auto* c = tapped->GetComponent<engine::Collider2D>()) c->setEnabled(false);
  std::optional<engine::Vector3> size;
  if (auto* sr = tapped->GetComponent<engine::SpriteRenderer>()) size = engine::Vector3(sr->size().x, sr->size().y, 0);
  game->PlayCorrectAnswerParticle(tapped.get(), size).Forget();
  s.score += 1;
  if (s.score == s.total) game->SetNextButtonEnabled(true);
}

Task<void> BuildCubes(Ref<Game> game, Ref<engine::GameObject> group) {
  // Used up to the first wait; inside the loop the game data is looked up again, since a reference
  // held across a wait would dangle if the lesson were destroyed.
  FindCubesGame& s = game->_constructor._miniGames._findCubesGame;
  s.score = 0;
  s.total = 0;
  s._objects.clear();
  // An old caption must not show while the objects grow in; the new text is set after the last of
  // them.
  if (game->textObject) game->textObject->text.clear();
  // Counted before the loop so that the loop test does not read s after a wait.
  const size_t n = s.sprites.size();
  for (size_t i = 0; i < n; ++i) {
    if (!game || !group) co_return;  // the scene was left while objects still grew in
    FindCubesGame& g = game->_constructor._miniGames._findCubesGame;
    engine::GameObject* copy = game->Create(game->ClickablePrefab());
    if (!copy) co_return;
    auto* sr = copy->GetComponent<engine::SpriteRenderer>();
    if (!sr) sr = copy->AddComponent<engine::SpriteRenderer>();
    sr->sprite = g.sprites[i].Sprite();
    // Later sprites get a higher order, which settles the drawing order where objects overlap.
    sr->sortingOrder = static_cast<int>(i);
    copy->transform()->setPosition(PositionAt(g._positions, i, "the find game's positions"));
    if (auto* box = copy->GetComponent<engine::BoxCollider2D>()) {
      // Measured after the sprite is assigned, so the box follows this picture and not the
      // prefab's.
      const engine::Vector3 b = sr->bounds().size();
      box->setSize(engine::Vector2(b.x, b.y));
    }
    // Parented after placing, with the world position kept, because _positions holds scene
    // coordinates and not offsets from the group.
    copy->transform()->SetParent(group->transform(), true);
    auto* id = copy->GetComponent<frameworks::utility::ID>();
    if (!id) id = copy->AddComponent<frameworks::utility::ID>();
    id->setId(g.sprites[i].Id());
    // The total is derived from the data: sprite ids 1, 2, 1 with _correctAnswer 1 give a total of
    // 2.
    if (id->Id() == g._correctAnswer) g.total += 1;
    auto* click = copy->GetComponent<Clickable>();
    if (!click) click = copy->AddComponent<Clickable>();
    Ref<engine::GameObject> tapped(copy);
    click->SetCallback([game, tapped] { TapCube(game, tapped); });
    // Waiting inside the loop makes the objects appear one after another instead of all at once.
    co_await AnimationUtility::ScaleIn(tapped, 1.5f, {}, 1, 0);
    // click is a raw pointer, so it is used after the wait only if tapped still refers to its
    // object.
    if (game && tapped) game->_constructor._miniGames._findCubesGame._objects.emplace_back(click);
  }
  if (!game || !group) co_return;
  FindCubesGame& g = game->_constructor._miniGames._findCubesGame;
  SetCaption(g.textString, ToVector(g.textPosition));
  Ref<engine::GameObject> caption = CaptionObject(game);
  if (caption) caption->SetActive(true);
  co_await AnimationUtility::ScaleIn(caption, 1, {}, 1, 0);
}

// ---- turn the tiles

Task<void> TurnTile(Ref<Game> game, Ref<engine::GameObject> tile) {
  if (!game || !tile) co_return;
  // The start angle is read before the turn, and the target lies 90 degrees below it. A tile that
  // starts at 270 reaches 0 after three taps.
  const engine::Vector3 rot = tile->transform()->localEulerAngles();
  auto* click = tile->GetComponent<Clickable>();
  // A tap during the turn would read a halfway angle and leave the tile off its quarter-turn
  // steps, so clicks stay off until the rotation has ended.
  if (click) click->DisableClick();
  co_await AnimationUtility::Rotate(tile, engine::Vector3(rot.x, rot.y, rot.z - 90), 1.5f, EaseInOut());
  if (!game || !tile) co_return;
  if (click) click->EnableClick();
  ClickAndRotateGame& s = game->_constructor._miniGames._clickAndRotateGame;
  if (!s.CheckTaskComplete()) co_return;
  // Locks the solved tiles, so none can be turned away again while the effect plays.
  for (const auto& c : s._objects)
    if (c) c->DisableClick();
  engine::Vector3 size(1, 1, 1);
  if (auto* sr = tile->GetComponent<engine::SpriteRenderer>()) size = engine::Vector3(2 * sr->size().x, 2 * sr->size().y, 1);
  co_await game->PlayCorrectAnswerParticle(s._parentObject.get(), size);
  // Next waits for the effect here, whereas the other three games enable it without waiting.
  if (game) game->SetNextButtonEnabled(true);
}

// ---- paint the number

void PaintStep(Ref<Game> game, Ref<PaintCell> cell) {
  if (!game || !cell) return;
  // The cell must change first, since the comparison below has to include this tap.
  cell->OnClick();
  DrawNumGame& s = game->_constructor._miniGames._drawNumGame;
  if (s.CheckTaskComplete()) s.TaskCompleted();
}

}  // namespace

// ---- find the cubes

void FindCubesGame::Init(engine::GameObject* group) {
  // Returns at once; the building carries on over later frames as a detached task.
  if (Ref<Game> game = Game::Instance) BuildCubes(game, Ref<engine::GameObject>(group)).Forget();
}

Task<void> FindCubesGame::Finish() {
  Ref<Game> game = Game::Instance;
  // _objects holds what had finished growing by now, so a scene left early fades just those
  // objects.
  for (const auto& c : _objects) {
    if (!c) continue;
    engine::GameObject* g = c->gameObject();
    AnimationUtility::FadeOut(RendererOf(g), 1).Forget();
    // A found object carries TapCube's sign as a child with its own renderer, which fading the
    // parent's renderer does not cover.
    if (g->childCount() > 0) {
      if (engine::Renderer* r = g->GetChild(0)->GetComponent<engine::Renderer>()) AnimationUtility::FadeOut(Ref<engine::Renderer>(r), 1).Forget();
    }
  }
  // The object fades were started without waiting; this one has the same duration argument and
  // stands in for all of them.
  co_await AnimationUtility::FadeOut(CaptionRenderer(game), 1);
}

void FindCubesGame::OnValidate() {
  FillPositions(_positions, sprites.size());
  bool missing = false;
  // Gathers the whole list into one flag, so FailMissing is called once however many sprites are
  // absent.
  for (const auto& s : sprites) missing = missing || !s.Sprite();
  FailMissing(missing, "Sprites", "FindCubesGame");
}

// ---- the jigsaw

Task<void> CompleteJigsawGame::Init(engine::GameObject* groupObject) {
  Ref<Game> game = Game::Instance;
  if (!game) co_return;
  score = 0;
  // Kept for Finish, which shrinks and destroys the whole group.
  parentObject = groupObject;
  SetCaption(textString, ToVector(textPosition));
  // Slots are parented to the pattern and pieces to the group, so the two position lists are
  // offsets from different parents.
  engine::GameObject* pattern = MakeSprite("Pattern", groupObject, patternSprite, EmptyShapesLayer, ToVector(patternPosition));
  for (size_t i = 0; i < _sprites.size(); ++i) {
    // Without a prefab the pattern and the caption still appear, with no pieces to place.
    if (!_piecePrefab) break;
    JigsawPiece* piece = engine::Instantiate(_piecePrefab.get(), groupObject, false);
    engine::GameObject* pg = piece->gameObject();
    pg->setName("Piece " + std::to_string(i + 1));
    piece->SetParentJigsaw(game.get());
    auto* sr = pg->GetComponent<engine::SpriteRenderer>();
    if (!sr) sr = pg->AddComponent<engine::SpriteRenderer>();
    sr->sprite = _sprites[i];
    sr->sortingLayerName = InteractiveShapesLayer;
    // Has to follow the sprite assignment, as the renderer's size is passed on to the collider.
    piece->RefreshColliderSize(sr->size());
    auto* id = pg->GetComponent<frameworks::utility::ID>();
    if (!id) id = pg->AddComponent<frameworks::utility::ID>();
    // The id is the index into _sprites, which JigsawPiece::Fits relies on. It goes into both the
    // ID component and the piece, because JigsawPiece::Start copies the first over the second.
    id->setId(static_cast<int>(i));
    piece->_id = static_cast<int>(i);
    pg->transform()->setLocalPosition(PositionAt(_spritePositions, i, "the jigsaw's piece positions"));
    // The slot: the piece without its drag and body, its picture still to come.
    engine::GameObject* slot = engine::Instantiate(pg, pattern, false);
    // Cloning after the id is set gives both objects the same one: "Piece 2" and "Slot 2" both
    // carry id 1.
    slot->setName("Slot " + std::to_string(i + 1));
    // A slot that kept its picture would count as filled, and Fits would refuse it.
    if (auto* s = slot->GetComponent<engine::SpriteRenderer>()) s->sprite.reset();
    // The drag component is the mark of a piece: OnMouseUp ignores an object without it, and Fits
    // refuses a target that has it.
    if (auto* d = slot->GetComponent<frameworks::utility::DraggableReturn>()) engine::Runtime::DestroyImmediate(d);
    if (auto* b = slot->GetComponent<engine::Rigidbody2D>()) engine::Runtime::DestroyImmediate(b);
    slot->transform()->setLocalPosition(PositionAt(_patternPiecePositions, i, "the jigsaw's slot positions"));
    // Replaces the picture-sized box that came with the clone by a fixed one of 0.5 by 0.5.
    if (auto* box = slot->GetComponent<engine::BoxCollider2D>()) box->setSize(engine::Vector2(0.5f, 0.5f));
    AnimationUtility::FadeIn(Ref<engine::Renderer>(sr), 1).Forget();
  }
  AnimationUtility::FadeIn(CaptionRenderer(game), 1).Forget();
  co_await AnimationUtility::FadeIn(RendererOf(pattern), 1);
}

void CompleteJigsawGame::IncrementScore() {
  // A piece reports once, guarded by its placed_ flag, so the score equals the number of filled
  // slots. With 4 sprites the fourth placement enables Next.
  score += 1;
  if (score == static_cast<int>(_sprites.size()))
    if (Game* game = Game::Instance.get()) game->SetNextButtonEnabled(true);
}

Task<void> CompleteJigsawGame::Finish() {
  Ref<Game> game = Game::Instance;
  // A local Ref keeps the group reachable after the wait without reading the member again.
  Ref<engine::GameObject> group = parentObject;
  AnimationUtility::ScaleOut(CaptionObject(game), 1, {}, 1).Forget();
  co_await AnimationUtility::ScaleOut(group, 1, {}, 1);
  if (group) engine::Runtime::Destroy(group.get());
}

void CompleteJigsawGame::OnValidate() {
  const size_t n = _sprites.size();
  // With 3 pictures and 1 start position, 3 entries are appended to each list, giving 4 start
  // positions; the next validation takes the other branch and cuts the list to 3. With no pictures
  // the insert adds nothing.
  if (_spritePositions.size() < n || (_spritePositions.empty() && _patternPiecePositions.empty())) {
    // Short of the pictures: as many origins more on each list as there are pictures.
    _spritePositions.insert(_spritePositions.end(), n, Position2D());
    _patternPiecePositions.insert(_patternPiecePositions.end(), n, Position2D());
  } else {
    // Enough start positions: surplus entries are cut from both lists, and a short slot list is
    // padded with defaults.
    _spritePositions.resize(n);
    _patternPiecePositions.resize(n);
  }
  bool missing = false;
  for (const auto& s : _sprites) missing = missing || !s;
  FailMissing(missing, "_sprites", "CompleteJigsawGame");
}

// ---- turn the tiles

Task<void> ClickAndRotateGame::Init(engine::GameObject* group) {
  Ref<Game> game = Game::Instance;
  if (!game) co_return;
  _parentObject = group;
  // Tiles of an earlier run must not take part in CheckTaskComplete.
  _objects.clear();
  SetCaption(textString, ToVector(textPosition));
  for (size_t i = 0; i < _pieces.size(); ++i) {
    const ClickAndRotatePiece& p = _pieces[i];
    engine::GameObject* tile = MakeSprite("Piece " + std::to_string(i + 1), group, p.Sprite(), InteractiveShapesLayer, ToVector(p.Position()));
    // The id counts quarter turns: 3 gives 270 degrees, and 0 gives a tile that is upright from
    // the start.
    tile->transform()->setLocalEulerAngles(engine::Vector3(0, 0, static_cast<float>(p.Id()) * 90));
    auto* click = tile->AddComponent<Clickable>();
    Ref<engine::GameObject> t(tile);
    click->SetCallback([game, t] { TurnTile(game, t).Forget(); });
    _objects.emplace_back(click);
    AnimationUtility::FadeIn(RendererOf(tile), 1, EaseInOut()).Forget();
  }
  co_await AnimationUtility::FadeIn(CaptionRenderer(game), 1, EaseInOut());
}

bool ClickAndRotateGame::CheckTaskComplete() const {
  // Tiles that no longer exist are skipped, so an empty list counts as complete.
  for (const auto& c : _objects) {
    if (!c) continue;
    // Rounding absorbs what the rotation leaves over: 0.3 becomes 0 and 359.7 becomes 360, both
    // upright, while 89.6 becomes 90 and fails.
    const long z = std::lround(c->transform()->localEulerAngles().z);
    if (z != 0 && z != 360) return false;
  }
  return true;
}

Task<void> ClickAndRotateGame::Finish() {
  Ref<Game> game = Game::Instance;
  AnimationUtility::ScaleOut(CaptionObject(game), 1, EaseInOut(), 1).Forget();
  // The group is shrunk but not destroyed here; FinishMiniGame does that once this wait ends.
  co_await AnimationUtility::ScaleOut(_parentObject, 1, EaseInOut(), 1);
}

// ---- paint the number

Task<void> DrawNumGame::Init(engine::GameObject* group) {
  Ref<Game> game = Game::Instance;
  // Both pads are needed for a comparison, so if either prefab is missing nothing is built and the
  // caption stays as it was.
  if (!game || !_targetPadPrefab || !_padPrefab) co_return;
  parentObject = group;
  _targetPad = engine::Instantiate(_targetPadPrefab.get(), group, false);
  _targetPad->transform()->setLocalPosition(ToVector(_targetPadPosition));
  _pad = engine::Instantiate(_padPrefab.get(), group, false);
  _pad->transform()->setLocalPosition(ToVector(_padPosition));
  for (const auto& child : _targetPad->children())
    if (auto* cell = child->GetComponent<PaintCell>()) cell->SetColliderEnabled(false);  // the model cannot be painted
  for (const auto& child : _pad->children()) {
    auto* cell = child->GetComponent<PaintCell>();
    if (!cell) continue;
    Ref<PaintCell> c(cell);
    // The callback holds Refs, so PaintStep can notice that the lesson or the cell has gone.
    cell->GetClickable()->SetCallback([game, c] { PaintStep(game, c); });
  }
  SetCaption(textString, ToVector(textPosition));
  AnimationUtility::ScaleIn(CaptionObject(game), 1, {}, 1, 0).Forget();
  co_await AnimationUtility::ScaleIn(Ref<engine::GameObject>(group), 1, {}, 1, 0);
}

// Cells are paired by child index, so both prefabs must list their cells in the same order. Pad
// cells beyond the model's count are not compared.
bool DrawNumGame::CheckTaskComplete() const {
  if (!_targetPad || !_pad) return false;
  const size_t n = _targetPad->childCount();
  for (size_t i = 0; i < n; ++i) {
    auto* model = _targetPad->GetChild(static_cast<int>(i))->GetComponent<PaintCell>();
    auto* mine = i < _pad->childCount() ? _pad->GetChild(static_cast<int>(i))->GetComponent<PaintCell>() : nullptr;
    if (!model || !mine) return false;  // grids of different shapes never match
    if (model->IsPainted() != mine->IsPainted()) return false;
  }
  return true;
}

void DrawNumGame::TaskCompleted() {
  Game* game = Game::Instance.get();
  if (!game || !_pad) return;
  // Stops further painting, which could undo the match or complete the task a second time.
  for (const auto& child : _pad->children())
    if (auto* cell = child->GetComponent<PaintCell>()) cell->SetColliderEnabled(false);
  engine::Vector3 size(1, 1, 0);
  // The effect takes its size from the prefab's RectTransform. A missing prefab or a plain
  // transform makes the cast null and leaves the size at 1 by 1.
  if (auto* rt = dynamic_cast<engine::RectTransform*>(_padPrefab ? _padPrefab->transform() : nullptr))
    size = engine::Vector3(rt->sizeDelta.x, rt->sizeDelta.y, 0);
  game->PlayCorrectAnswerParticle(_pad.get(), size).Forget();
  game->SetNextButtonEnabled(true);
}

Task<void> DrawNumGame::Finish() {
  Ref<Game> game = Game::Instance;
  AnimationUtility::ScaleOut(CaptionObject(game), 1, {}, 1).Forget();
  // Shrinks the group with both pads in it; FinishMiniGame destroys it afterwards.
  co_await AnimationUtility::ScaleOut(parentObject, 1, {}, 1);
}

void SpriteWithId::Reflect(engine::Reflector<SpriteWithId>& r) {
  r.Field("_sprite", &SpriteWithId::_sprite).Field("_id", &SpriteWithId::_id);
}

// Lists the fields filled from content. The run-time members _objects, score and total are left
// out because BuildCubes sets them.
void FindCubesGame::Reflect(engine::Reflector<FindCubesGame>& r) {
  r.Field("textString", &FindCubesGame::textString)
      .Field("correctAnswerSprite", &FindCubesGame::correctAnswerSprite)
      .Field("textPosition", &FindCubesGame::textPosition)
      .Field("_correctAnswer", &FindCubesGame::_correctAnswer)
      .Field("sprites", &FindCubesGame::sprites)
      .Field("_positions", &FindCubesGame::_positions);
}

// _sprites, _spritePositions and _patternPiecePositions are parallel lists: entry i of each
// describes the same piece, so they must be edited together.
void CompleteJigsawGame::Reflect(engine::Reflector<CompleteJigsawGame>& r) {
  r.Field("textString", &CompleteJigsawGame::textString)
      .Field("textPosition", &CompleteJigsawGame::textPosition)
      .Field("patternSprite", &CompleteJigsawGame::patternSprite)
      .Field("patternPosition", &CompleteJigsawGame::patternPosition)
      .Field("_piecePrefab", &CompleteJigsawGame::_piecePrefab)
      .Field("_sprites", &CompleteJigsawGame::_sprites)
      .Field("_spritePositions", &CompleteJigsawGame::_spritePositions)
      .Field("_patternPiecePositions", &CompleteJigsawGame::_patternPiecePositions);
}

void ClickAndRotatePiece::Reflect(engine::Reflector<ClickAndRotatePiece>& r) {
  r.Field("_sprite", &ClickAndRotatePiece::_sprite).Field("_id", &ClickAndRotatePiece::_id).Field("_position", &ClickAndRotatePiece::_position);
}

// The group and the clickable list are not reflected, as Init fills them on each run.
void ClickAndRotateGame::Reflect(engine::Reflector<ClickAndRotateGame>& r) {
  r.Field("textString", &ClickAndRotateGame::textString)
      .Field("textPosition", &ClickAndRotateGame::textPosition)
      .Field("_pieces", &ClickAndRotateGame::_pieces);
}

// The pads appear here as prefabs; their instances are made by Init and are not part of the
// content.
void DrawNumGame::Reflect(engine::Reflector<DrawNumGame>& r) {
  r.Field("textString", &DrawNumGame::textString)
      .Field("textPosition", &DrawNumGame::textPosition)
      .Field("_targetPadPrefab", &DrawNumGame::_targetPadPrefab)
      .Field("_targetPadPosition", &DrawNumGame::_targetPadPosition)
      .Field("_padPrefab", &DrawNumGame::_padPrefab)
      .Field("_padPosition", &DrawNumGame::_padPosition);
}

}  // namespace games::scene::number_lesson
