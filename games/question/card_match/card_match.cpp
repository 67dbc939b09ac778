/*
 * Lays out a board of face-down cards and runs their turning and pairing. Init checks the data,
 * clears the state of an earlier run and builds the sprites, which stay inactive until SceneIn. A
 * press that CanTurn allows leads to RotateCell, which turns one card and, once two are listed,
 * hands over to CheckTwoCells. LastTwoCellsIndex, Checking and the flags in _cacheCells are shared
 * by these steps and decide which presses count.
 */
#include "games/question/card_match/card_match.h"

#include <algorithm>

#include "core/animation_tasks/effects/rotation_effects.h"
#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/utility/animation_utility.h"
#include "games/question/card_match/cell_controller.h"
#include "games/question/game_constructor.h"
#include "games/question/scene_items.h"

namespace games::question::card_match {

using frameworks::utility::AnimationUtility;

// Returns null before any state changes when there is no card or no back picture.
IGame* CardMatch::Init(GameConstructor* constructor, engine::GameObject* parent) {
  size_t n = 0;
  for (const auto& row : cells) n += row.line.size();
  if (n == 0 || !backSprite) {
    engine::Log::Errorf("CardMatch: {} cards{}; nothing to turn", n, backSprite ? "" : " and no back picture");
    return nullptr;
  }
  // Both must be set before CreateStartScene, which needs the parent for the sprites and the
  // constructor for each card's question link.
  _gameConstructor = constructor;
  _parentObject = parent;
  _cacheCells.clear();
  LastTwoCellsIndex.clear();
  _animatedObjects.clear();
  Checking = false;
  CreateStartScene();
  return this;
}

// Works in two passes: a card's place depends on the full width of its row and the height of the
// whole board, known only after every card is measured.
void CardMatch::CreateStartScene() {
  struct Slot {
    float right;  // running right edge of the slot within its row
    float width;
    size_t row;
  };
  std::vector<Slot> slots;
  std::vector<float> rowWidth, rowHeight, rowBottom;
  float bottom = 0;
  for (const auto& row : cells) {
    float right = 0;
    float height = 0;
    for (const auto& editor : row.line) {
      engine::SpriteRenderer* sr = NewSprite("Card", backSprite, parent());
      sr->gameObject()->SetActive(false);
      sr->drawMode = engine::SpriteDrawMode::Sliced;
      _animatedObjects.emplace_back(sr);
      const engine::Vector2 natural = backSprite ? backSprite->size() : engine::Vector2{1, 1};
      const float k = FitFactor(natural, editor.customSize ? editor.cellSize : size);
      const engine::Vector2 fitted{natural.x * k, natural.y * k};
      sr->setSize(fitted);
      height = std::max(height, fitted.y);
      right += fitted.x + margin.x;
      slots.push_back({right, fitted.x, rowWidth.size()});
      auto* controller = sr->gameObject()->AddComponent<CellController>();
      Cell c;
      // The index is the card's position in _cacheCells; slots grows in the same order, so one
      // index serves both.
      c.index = static_cast<int>(_cacheCells.size());
      c.BackSprite = backSprite;
      c.frontSprite = editor.frontSprite;
      c.id = editor.id;
      c.cellTransform = sr->transform();
      c.cellSize = fitted;
      c.cellPos = editor.cellPos;
      c.customPos = editor.customPos;
      controller->currentCell = c.index;
      controller->question = QuestionLink::Of(_gameConstructor.get(), this);
      _cacheCells.push_back(c);
    }
    rowWidth.push_back(right);
    rowHeight.push_back(height);
    bottom += height + margin.y;
    rowBottom.push_back(bottom);
  }
  const float D = bottom;
  for (size_t i = 0; i < _cacheCells.size(); ++i) {
    Cell& c = _cacheCells[i];
    const Slot& s = slots[i];
    // Two cards 2 wide with a margin of 1 give a row width of 6 and right edges 3 and 6, so they
    // stand at 1.5 and -1.5 from the center. Rows run from the top down.
    if (!c.customPos) {
      // The first card of a row stands at its right end; the row runs leftwards.
      c.cellPos = {center.x + rowWidth[s.row] / 2 - (s.right - (s.width + margin.x) / 2),
                   center.y + D / 2 - (rowBottom[s.row] - (rowHeight[s.row] + margin.y) / 2)};
    }
    c.cellTransform->setPosition({c.cellPos.x, c.cellPos.y, 0});
  }
}

engine::GameObject* CardMatch::parent() const { return _parentObject.get(); }

bool CardMatch::CheckAnswer() {
  return std::all_of(_cacheCells.begin(), _cacheCells.end(), [](const Cell& c) { return c.foundAPair; });
}

// Also refuses the default index -1. A card of a found pair keeps inverted set, so it cannot be
// turned again.
bool CardMatch::CanTurn(int index) const {
  if (index < 0 || index >= static_cast<int>(_cacheCells.size())) return false;
  const Cell& c = _cacheCells[static_cast<size_t>(index)];
  return !c.cellInTask && LastTwoCellsIndex.size() < 2 && !Checking && !c.inverted;
}

void CardMatch::Show(const Cell& c, const engine::Ref<engine::Sprite>& s) {
  if (!c.cellTransform) return;
  if (auto* sr = c.cellTransform->gameObject()->GetComponent<engine::SpriteRenderer>()) sr->sprite = s;
}

// Only starts the turn and completes at once; callers time the picture change with their own
// waits.
engine::Task<void> CardMatch::Flip(int index) {
  const Cell& c = _cacheCells[static_cast<size_t>(index)];
  core::animation_tasks::effects::Turn(c.cellTransform, engine::AnimationCurve::EaseInOut(0, 0, turningTime, 1))
      .RunTask()
      .Forget();
  co_return;
}

// The index is listed before the first wait, so CanTurn counts this card from the moment its turn
// begins.
engine::Task<void> CardMatch::RotateCell(int index) {
  LastTwoCellsIndex.push_back(index);
  _cacheCells[static_cast<size_t>(index)].cellInTask = true;
  co_await Flip(index);
  co_await engine::WaitForSeconds(turningTime);
  Show(_cacheCells[static_cast<size_t>(index)], _cacheCells[static_cast<size_t>(index)].frontSprite);
  co_await engine::WaitForSeconds(turningTime);
  _cacheCells[static_cast<size_t>(index)].inverted = true;
  _cacheCells[static_cast<size_t>(index)].cellInTask = false;
  if (LastTwoCellsIndex.size() == 2 && !Checking) {
    co_await CheckTwoCells();
    // Cleared only after the comparison, which reads its two indices from this list.
    LastTwoCellsIndex.clear();
  }
}

engine::Task<void> CardMatch::CheckTwoCells() {
  Checking = true;
  // These references are held across waits, so _cacheCells must not be resized while a comparison
  // runs.
  Cell& a = _cacheCells[static_cast<size_t>(LastTwoCellsIndex[0])];
  Cell& b = _cacheCells[static_cast<size_t>(LastTwoCellsIndex[1])];
  a.cellInTask = b.cellInTask = true;
  // Cards pair by id, not by picture. Each id needs an even number of cards: with three, the last
  // finds no partner and CheckAnswer stays false.
  if (a.id == b.id) {
    a.cellInTask = b.cellInTask = false;
    a.foundAPair = b.foundAPair = true;
    if (CheckAnswer() && _gameConstructor) _gameConstructor->SetNextInteractable(true);
  } else {
    co_await engine::WaitForSeconds(1);
    // Flip does not wait for the turn, so both cards turn back together.
    co_await Flip(a.index);
    co_await Flip(b.index);
    co_await engine::WaitForSeconds(turningTime);
    Show(a, a.BackSprite);
    Show(b, b.BackSprite);
    co_await engine::WaitForSeconds(turningTime);
    // Reset only after the turn back, so neither card accepts a press while still moving.
    a.inverted = b.inverted = false;
    a.cellInTask = b.cellInTask = false;
  }
  Checking = false;
}

// Cards appear 0.1 seconds apart without waiting for each other's scaling; ten cards take about 2
// seconds with the final wait.
engine::Task<void> CardMatch::SceneIn() {
  for (const auto& r : _animatedObjects) {
    if (!r) continue;
    r->gameObject()->SetActive(true);
    AnimationUtility::ScaleIn(engine::Ref<engine::GameObject>(r->gameObject()), 1.5f, std::nullopt, 1, 0).Forget();
    co_await engine::WaitForSeconds(0.1);
  }
  co_await engine::WaitForSeconds(1);
}

engine::Task<void> CardMatch::SceneOut() {
  for (const auto& r : _animatedObjects) {
    if (!r) continue;
    AnimationUtility::ScaleOut(engine::Ref<engine::GameObject>(r->gameObject()), 1.5f, std::nullopt, 1).Forget();
    co_await engine::WaitForSeconds(0.1);
  }
  co_await engine::WaitForSeconds(1);
}

// Lists the designer's fields only; index, flags and transform are filled while playing.
void Cell::Reflect(engine::Reflector<Cell>& r) {
  r.Field("customSize", &Cell::customSize)
      .Field("customPos", &Cell::customPos)
      .Field("cellSize", &Cell::cellSize)
      .Field("cellPos", &Cell::cellPos)
      .Field("id", &Cell::id)
      .Field("frontSprite", &Cell::frontSprite);
}

void CellInLine::Reflect(engine::Reflector<CellInLine>& r) { r.Field("line", &CellInLine::line); }

void CardMatch::Reflect(engine::Reflector<CardMatch>& r) {
  r.Field("cells", &CardMatch::cells)
      .Field("turningTime", &CardMatch::turningTime)
      .Field("backSprite", &CardMatch::backSprite)
      .Field("center", &CardMatch::center)
      .Field("margin", &CardMatch::margin)
      .Field("size", &CardMatch::size);
}

}  // namespace games::question::card_match
