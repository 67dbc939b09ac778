/*
 * Builds a grid of picture pieces, scatters them and joins them back as the player drags. Init
 * creates the pieces and puts each in a group of its own; SceneIn shows and shuffles them, then
 * opens input through canMove. On release, ConnectCell takes the held group out of
 * _connectedCells, snaps to it the groups lying next to it, and puts the union back. When one
 * group is left, Complete lays the pieces in place and enables Next. The groups hold pointers into
 * pieces_, so both must be cleared and rebuilt together.
 */
#include "games/question/puzzle/puzzle.h"

#include <algorithm>
#include <cmath>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/colliders_2d.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/utility/animation_utility.h"
#include "games/question/game_constructor.h"
#include "games/question/puzzle/cell_move_controller.h"
#include "games/question/puzzle/cell_raycast.h"

namespace games::question::puzzle {

using frameworks::utility::AnimationUtility;

namespace {

// Pieces and the whole picture draw on the second-to-last layer of the project.
std::string PieceLayer() {
  // With layers A, B, C this gives B; a lone layer is used itself, and an empty list falls back to
  // "Default".
  const auto& all = engine::SortingLayers::All();
  return all.size() >= 2 ? all[all.size() - 2].name : all.empty() ? std::string("Default") : all.front().name;
}

engine::SpriteRenderer* Renderer(const Cell& c) {
  return c.CellTransform ? c.CellTransform->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

IGame* Puzzle::Init(GameConstructor* constructor, engine::GameObject* parent) {
  // Every piece needs its picture in a full grid, or the picture cannot be put together.
  bool whole = _lines > 0 && _columns > 0 && puzzleCells.size() == static_cast<size_t>(_lines);
  for (const auto& row : puzzleCells) {
    whole = whole && row.size() == static_cast<size_t>(_columns);
    for (const auto& c : row) whole = whole && c.CellSprite;
  }
  // Tested before anything is created or cleared, so a refusal leaves the state of the last build
  // untouched.
  if (!whole) {
    engine::Log::Errorf("Puzzle: the pieces do not fill {} rows of {} with pictures; nothing to put together", _lines,
                        _columns);
    return nullptr;
  }
  _mainCamera = engine::Camera::main();
  engine::GameObject* pieces = engine::GameObject::Create("Puzzle Pieces");
  piecesParent = pieces;
  parentObject = parent;
  gameConstructor = constructor;
  puzzlesOriginalCorrectPositions.clear();
  _connectedCells.clear();
  cellMoveControllers.clear();
  pieces_.clear();
  canMove = false;
  if (constructor) constructor->SetNextInteractable(false);
  pieces->SetParent(parent, false);
  auto* raycast = pieces->AddComponent<CellRaycast>();
  const QuestionLink link = QuestionLink::Of(constructor, this);
  raycast->question = link;
  cellRaycast = raycast;

  const int lines = _lines;
  const int columns = _columns;
  const std::string layer = PieceLayer();
  engine::Vector2 last{0, 0};
  for (int r = 0; r < lines; ++r) {
    for (int c = 0; c < columns; ++c) {
      const Cell& editor = puzzleCells[static_cast<size_t>(r)][static_cast<size_t>(c)];
      engine::GameObject* g = engine::GameObject::Create("");
      g->SetParent(pieces, false);
      auto* sr = g->AddComponent<engine::SpriteRenderer>();
      sr->sprite = editor.CellSprite;
      sr->drawMode = engine::SpriteDrawMode::Sliced;
      sr->setSize(sr->sprite ? sr->sprite->size() : engine::Vector2{1, 1});
      sr->sortingLayerName = layer;
      // The counter ends one above the last piece, so the first group picked up already rises over
      // the rest: nine pieces counted from 1 take 1 to 9 and leave 10.
      sr->sortingOrder = lastSortingOrder++;
      g->AddComponent<engine::BoxCollider2D>()->setSize(sr->size());
      const engine::Vector3 s = g->transform()->localScale();
      const engine::Vector2 w = sr->size();
      // Row 0 is at the top and y falls as r grows, which is why an upper neighbour has the
      // greater y in the join tests.
      g->transform()->setLocalPosition({s.x * w.x * static_cast<float>(c), s.y * w.y * static_cast<float>(-r), 0});
      last = {s.x * w.x, s.y * w.y};

      Cell& cell = pieces_.emplace_back();
      cell.CellSize = {s.x * w.x, s.y * w.y, 0};
      cell.CellTransform = g->transform();
      cell.CellSprite = editor.CellSprite;
      cell.CellId = editor.CellId;
      // Neighbour ids are grid indices, and joining compares them with CellId, so CellId must
      // follow the same row by row numbering, as GenerateID gives it. With 3 columns and 3 rows,
      // the piece at row 1, column 1 is 4, with 7 below, 1 above, 5 right and 3 left; -1 marks an
      // edge.
      cell.DownCellId = r == lines - 1 ? -1 : columns * (r + 1) + c;
      cell.UpCellId = r == 0 ? -1 : columns * (r - 1) + c;
      cell.RightCellId = c == columns - 1 ? -1 : columns * r + c + 1;
      cell.LeftCellId = c == 0 ? -1 : columns * r + c - 1;
      puzzlesOriginalCorrectPositions.push_back(g->transform()->localPosition());

      auto* mover = g->AddComponent<CellMoveController>();
      mover->cellIndex = static_cast<int>(pieces_.size()) - 1;
      mover->question = link;
      cellMoveControllers.emplace_back(mover);
      g->SetActive(false);
      _connectedCells.push_back({&cell});
      raycast->Cells.push_back(mover->cellIndex);
    }
  }
  // The parent shifts left by half the distance between the first and last column, which centres
  // each row on shuffleCenter.x: 3 columns of width 2 give a shift of 2. Its y is that of the top
  // row.
  pieces->transform()->setLocalPosition(
      {shuffleCenter.x - 0.5f * last.x * static_cast<float>(columns - 1), shuffleCenter.y, 0});

  completePuzzlePictureObject = nullptr;
  if (completePuzzlePicture) {
    engine::GameObject* whole = engine::GameObject::Create("Complete Puzzle Picture");
    whole->SetActive(false);
    auto* sr = whole->AddComponent<engine::SpriteRenderer>();
    sr->sprite = completePuzzlePicture;
    sr->setSize(completePuzzlePicture->size());
    sr->sortingLayerName = layer;
    sr->sortingOrder = 1000;
    whole->SetParent(parent, true);
    // The grid hangs down from its top row, so its middle lies half the row span lower; the
    // picture has to sit there to cover the assembled pieces.
    whole->transform()->setLocalPosition(
        {shuffleCenter.x, shuffleCenter.y - 0.5f * last.y * static_cast<float>(lines - 1), 0});
    completePuzzlePictureObject = whole;
  }
  return this;
}

engine::Task<void> Puzzle::SceneIn() {
  if (piecesParent)
    for (const auto& child : piecesParent->children()) {
      child->SetActive(true);
      AnimationUtility::FadeIn(child->GetComponent<engine::SpriteRenderer>()).Forget();
    }
  co_await engine::WaitForSeconds(2);
  co_await Shuffle();
  // Input opens only after the last shuffle pass has had its time, since a drag would compete with
  // the moves still running.
  canMove = true;
}

engine::Task<void> Puzzle::Shuffle() {
  // A speed of zero or less would make the wait below infinite or negative, so 1.5 takes its
  // place.
  const float speed = shuffleSpeed > 0 ? shuffleSpeed : 1.5f;
  for (int pass = 0; pass < shuffleTimes; ++pass) {
    const engine::Vector3 P = piecesParent ? piecesParent->transform()->localPosition() : engine::Vector3{0, 0, 0};
    for (const auto& group : _connectedCells)
      for (Cell* c : group) {
        const float u = engine::Random::value();
        const float v = engine::Random::value();
        if (!c->CellTransform) continue;
        // Targets are local to piecesParent, so its position P is taken off to centre the area on
        // the outer parent. With an area 8 wide, u = 0.25 and P.x = -2, the local x is 0, which is
        // -2 seen from that parent.
        AnimationUtility::MoveTo(c->CellTransform->gameObject(),
                                 {shuffleArea.x * (u - 0.5f) - P.x, shuffleArea.y * (v - 0.5f) - P.y, 0}, speed)
            .Forget();
      }
    co_await engine::WaitForSeconds(1.0 / speed);
  }
}

Cell* Puzzle::Piece(int index) {
  return index >= 0 && index < static_cast<int>(pieces_.size()) ? &pieces_[static_cast<size_t>(index)] : nullptr;
}

// A linear search through the groups. A piece in no group gives the group count, which callers
// must test for before indexing.
size_t Puzzle::FindComponent(const Cell* cell) const {
  for (size_t i = 0; i < _connectedCells.size(); ++i)
    if (std::find(_connectedCells[i].begin(), _connectedCells[i].end(), cell) != _connectedCells[i].end()) return i;
  return _connectedCells.size();
}

void Puzzle::CellsOnTop(const Cell* cell) {
  const size_t g = FindComponent(cell);
  if (g == _connectedCells.size()) return;
  for (Cell* c : _connectedCells[g])
    if (auto* sr = Renderer(*c)) sr->sortingOrder = lastSortingOrder;
}

void Puzzle::MoveCells(CellMoveController* controller, engine::Vector3 previousMousePosition) {
  engine::Camera* cam = _mainCamera ? _mainCamera.get() : engine::Camera::main();
  Cell* held = controller ? controller->CurrentCell() : nullptr;
  if (!cam || !held) return;
  const engine::Vector3 mouse = engine::Input::mousePosition();
  // Both pointer positions go through the camera as it stands now, so a camera that moved between
  // frames adds nothing of its own to d.
  const engine::Vector3 now = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0});
  const engine::Vector3 before = cam->ScreenToWorldPoint({previousMousePosition.x, previousMousePosition.y, 0});
  const engine::Vector3 d = now - before;
  const size_t g = FindComponent(held);
  if (g == _connectedCells.size()) {
    if (held->CellTransform) held->CellTransform->setPosition(held->CellTransform->position() + d);
    return;
  }
  for (Cell* c : _connectedCells[g])
    if (c->CellTransform) c->CellTransform->setPosition(c->CellTransform->position() + d);
}

Group Puzzle::MergeTwoComponents(const Group& comp1, const Group& comp2) {
  Group all = comp1;
  all.insert(all.end(), comp2.begin(), comp2.end());
  Group out;
  for (Cell* c : all) {
    if (std::find(out.begin(), out.end(), c) != out.end()) continue;
    const bool another = std::any_of(all.begin(), all.end(), [c](const Cell* o) { return o->CellId != c->CellId; });
    if (another) out.push_back(c);
  }
  return out;
}

// Moves the first group as one block to meet the second, which stays put. Both are taken by value
// because the caller reassigns and erases its own groups while this coroutine may still be
// waiting.
engine::Task<void> Puzzle::SmoothMove(Group tmpCells1, Group tmpCells2) {
  if (tmpCells1.empty() || tmpCells2.empty()) co_return;
  engine::Vector3 offset{0, 0, 0};
  bool found = false;
  for (const Cell* p : tmpCells1) {
    for (const Cell* q : tmpCells2) {
      if (!p->CellTransform || !q->CellTransform) continue;
      const engine::Vector3 a = p->CellTransform->localPosition();
      const engine::Vector3 b = q->CellTransform->localPosition();
      const float w = p->CellSize.x;
      const float h = p->CellSize.y;
      // One neighbour pair settles the shift for the whole group. If q stands at x = 4 with width
      // 2 and its right neighbour p at 6.15, the offset is 4 - 6.15 + 2 = -0.15 and p lands at 6.
      if (q->RightCellId == p->CellId) offset = {b.x - a.x + w, b.y - a.y, b.z - a.z};
      else if (q->LeftCellId == p->CellId) offset = {b.x - a.x - w, b.y - a.y, b.z - a.z};
      else if (q->UpCellId == p->CellId) offset = {b.x - a.x, b.y - a.y + h, b.z - a.z};
      else if (q->DownCellId == p->CellId) offset = {b.x - a.x, b.y - a.y - h, b.z - a.z};
      else continue;
      found = true;
      break;
    }
    if (found) break;
  }
  for (const Cell* p : tmpCells1)
    if (p->CellTransform)
      AnimationUtility::MoveTo(p->CellTransform->gameObject(), p->CellTransform->localPosition() + offset, 10).Forget();
  co_await engine::WaitForSeconds(0.1);
}

void Puzzle::StartConnect(Cell* cell) {
  if (gameConstructor) gameConstructor->Run([this, cell] { return ConnectCell(cell); });
}

engine::Task<void> Puzzle::ConnectCell(Cell* cell) {
  // Until the union is put back, the released group is missing from _connectedCells, so no new
  // press may be taken meanwhile.
  canMove = false;
  const size_t at = FindComponent(cell);
  if (at == _connectedCells.size()) {
    engine::Log::Error("Puzzle: a released piece belongs to no group");
    canMove = true;
    co_return;
  }
  // Copied before the erase, which also keeps the search below from comparing the group with
  // itself.
  Group G0 = _connectedCells[at];
  _connectedCells.erase(_connectedCells.begin() + static_cast<std::ptrdiff_t>(at));

  const float e = epsilonJoiningDistance;
  std::vector<Cell*> candidates;
  for (Cell* A : G0) {
    if (!A->CellTransform) continue;
    const engine::Vector3 a = A->CellTransform->position();
    for (const auto& group : _connectedCells)
      for (Cell* B : group) {
        if (!B->CellTransform) continue;
        const engine::Vector3 b = B->CellTransform->position();
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        bool near = false;
        // B must lie one piece size away on the joining axis and level on the other, both within
        // e. With a width of 2 and e = 0.22, dx = 2.15 and dy = 0.1 pass, while dx = 2.3 does not.
        if (A->LeftCellId == B->CellId) near = std::abs(dx - A->CellSize.x) < e && std::abs(dy) < e;
        else if (A->RightCellId == B->CellId) near = std::abs(-dx - A->CellSize.x) < e && std::abs(dy) < e;
        else if (A->UpCellId == B->CellId) near = std::abs(-dy - A->CellSize.y) < e && std::abs(dx) < e;
        else if (A->DownCellId == B->CellId) near = std::abs(dy - A->CellSize.y) < e && std::abs(dx) < e;
        if (near && std::find(candidates.begin(), candidates.end(), B) == candidates.end()) candidates.push_back(B);
      }
  }
  std::vector<size_t> joined;
  for (Cell* B : candidates) {
    // Several candidates may belong to one group; it is listed once, otherwise it would be moved
    // and erased twice.
    const size_t g = FindComponent(B);
    if (g < _connectedCells.size() && std::find(joined.begin(), joined.end(), g) == joined.end()) joined.push_back(g);
  }
  double wait = 0;
  for (size_t g : joined) {
    const Group& G = _connectedCells[g];
    if (!G.empty()) wait += 0.1;
    SmoothMove(G, G0).Forget();
    G0 = MergeTwoComponents(G0, G);
  }
  if (wait > 0)
    co_await engine::WaitForSeconds(wait);
  else
    co_await engine::NextFrame();
  // Erasing from the highest index down keeps the lower ones valid: with 1 and 3, erasing 1 first
  // would shift the group at 3 to 2.
  std::sort(joined.begin(), joined.end());
  for (auto it = joined.rbegin(); it != joined.rend(); ++it)
    _connectedCells.erase(_connectedCells.begin() + static_cast<std::ptrdiff_t>(*it));
  std::erase_if(_connectedCells, [](const Group& g) { return g.empty(); });
  _connectedCells.push_back(std::move(G0));
  canMove = true;
  // The count is right only now that the union is back in the list. Complete closes input again.
  if (CheckAnswer()) co_await Complete();
}

engine::Task<void> Puzzle::Complete() {
  canMove = false;
  co_await engine::WaitForSeconds(1);
  if (piecesParent) {
    size_t k = 0;
    for (const auto& child : piecesParent->children()) {
      // The joined picture may stand anywhere on the screen, so it is brought back to the grid.
      // Children are in creation order, as are the recorded positions, so child k takes place k.
      if (k < puzzlesOriginalCorrectPositions.size())
        AnimationUtility::MoveTo(child.get(), puzzlesOriginalCorrectPositions[k]).Forget();
      ++k;
    }
  }
  co_await engine::WaitForSeconds(1);
  if (completePuzzlePicture && completePuzzlePictureObject) {
    completePuzzlePictureObject->SetActive(true);
    AnimationUtility::FadeIn(completePuzzlePictureObject->GetComponent<engine::SpriteRenderer>(), 0.8f).Forget();
  }
  if (gameConstructor) gameConstructor->SetNextInteractable(true);
}

// With a complete picture the pieces are switched off at once and only the picture fades;
// otherwise each piece fades. Nothing is awaited, so the caller must keep the objects alive until
// the fades end, as Question::SceneOut does with its wait.
engine::Task<void> Puzzle::SceneOut() {
  if (completePuzzlePicture && completePuzzlePictureObject) {
    AnimationUtility::FadeOut(completePuzzlePictureObject->GetComponent<engine::SpriteRenderer>()).Forget();
    if (piecesParent) piecesParent->SetActive(false);
  } else if (piecesParent) {
    for (const auto& child : piecesParent->children())
      AnimationUtility::FadeOut(child->GetComponent<engine::SpriteRenderer>()).Forget();
  }
  co_return;
}

// Takes effect with the next Init, which copies the ids into the pieces. With rows of 3, the
// second row starts at 3.
void Puzzle::GenerateID() {
  int id = 0;
  for (auto& row : puzzleCells)
    for (auto& c : row) c.CellId = id++;
}

// Size, transform and neighbour ids are left out because Init works them out for the pieces it
// builds.
void Cell::Reflect(engine::Reflector<Cell>& r) {
  r.Field("CellId", &Cell::CellId).Field("CellSprite", &Cell::CellSprite);
}

void Puzzle::Reflect(engine::Reflector<Puzzle>& r) {
  r.Field("epsilonJoiningDistance", &Puzzle::epsilonJoiningDistance)
      .Field("_columns", &Puzzle::_columns)
      .Field("_lines", &Puzzle::_lines)
      .Field("puzzleCells", &Puzzle::puzzleCells)
      .Field("completePuzzlePicture", &Puzzle::completePuzzlePicture)
      .Field("shuffleCenter", &Puzzle::shuffleCenter)
      .Field("shuffleArea", &Puzzle::shuffleArea)
      .Field("shuffleTimes", &Puzzle::shuffleTimes)
      .Field("shuffleSpeed", &Puzzle::shuffleSpeed)
      .Field("lastSortingOrder", &Puzzle::lastSortingOrder);
}

}  // namespace games::question::puzzle
