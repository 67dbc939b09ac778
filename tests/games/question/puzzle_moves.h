#pragma once
// Drags that put a scattered picture puzzle together the way a careful child would, never
// pressing where another piece lies on top: first each piece is laid apart beside the picture's
// place, clear of the others, then each is taken to its place in the picture.
#include <cmath>
#include <optional>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "games/question/puzzle/puzzle.h"

namespace kl::test {

struct PuzzleMove {
  int piece = -1;
  engine::Vector3 grab{0, 0, 0};  // where the finger presses
  engine::Vector3 to{0, 0, 0};    // where the piece's centre ends
};

class PuzzleMoves {
 public:
  using Puzzle = games::question::puzzle::Puzzle;
  using Cell = games::question::puzzle::Cell;

  static engine::Vector3 At(const Cell& c) { return c.CellTransform->position(); }
  // Where piece `id` stands in the finished picture.
  static engine::Vector3 Home(const Puzzle& game, int id) {
    return game.piecesParent->transform()->position() + game.puzzlesOriginalCorrectPositions[static_cast<size_t>(id)];
  }
  static int Order(const Cell& c) { return c.CellTransform->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder; }

  // A point of the piece that no piece drawn above it covers, if it has one.
  static std::optional<engine::Vector3> FreePoint(const Puzzle& game, const Cell& cell) {
    const engine::Vector3 c = At(cell);
    for (float fy : {0.0f, 0.3f, -0.3f, 0.4f, -0.4f})
      for (float fx : {0.0f, 0.3f, -0.3f, 0.4f, -0.4f}) {
        const engine::Vector3 p{c.x + fx * cell.CellSize.x, c.y + fy * cell.CellSize.y, 0};
        bool covered = false;
        for (const auto& o : game.pieces()) {
          const engine::Vector3 q = At(o);
          if (&o != &cell && Order(o) > Order(cell) && std::abs(p.x - q.x) < o.CellSize.x / 2 + 0.15f &&
              std::abs(p.y - q.y) < o.CellSize.y / 2 + 0.15f)
            covered = true;
        }
        if (!covered) return p;
      }
    return std::nullopt;
  }

  // The next drag, or none once every piece is in its place (or when no piece can be pressed).
  static std::optional<PuzzleMove> Next(const Puzzle& game) {
    const int n = static_cast<int>(game.pieces().size());
    const std::vector<engine::Vector3> spots = Spots(game);
    auto near = [](engine::Vector3 a, engine::Vector3 b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) < 0.05f; };
    auto spotOf = [&](int id) { return spots[static_cast<size_t>(id) % spots.size()]; };
    // Laid apart first, the topmost piece first.
    int pick = -1;
    for (int id = 0; id < n; ++id) {
      const Cell& c = game.pieces()[static_cast<size_t>(id)];
      const size_t group = game.FindComponent(&c);
      const bool joined = group < game._connectedCells.size() && game._connectedCells[group].size() > 1;
      if (joined || near(At(c), Home(game, id)) || near(At(c), spotOf(id)) || !FreePoint(game, c)) continue;
      if (pick < 0 || Order(c) > Order(game.pieces()[static_cast<size_t>(pick)])) pick = id;
    }
    if (pick >= 0) return Move(game, pick, spotOf(pick));
    for (int id = 0; id < n; ++id) {
      const Cell& c = game.pieces()[static_cast<size_t>(id)];
      if (!near(At(c), Home(game, id)) && FreePoint(game, c)) return Move(game, id, Home(game, id));
    }
    return std::nullopt;
  }

 private:
  static std::optional<PuzzleMove> Move(const Puzzle& game, int id, engine::Vector3 to) {
    const Cell& c = game.pieces()[static_cast<size_t>(id)];
    auto grab = FreePoint(game, c);
    if (!grab) return std::nullopt;
    return PuzzleMove{id, *grab, *grab + (to - At(c))};
  }
  // Places beside the finished picture, left and right of it, a gap apart so that no two join.
  static std::vector<engine::Vector3> Spots(const Puzzle& game) {
    const Cell& first = game.pieces().front();
    const float w = first.CellSize.x;
    const float h = first.CellSize.y;
    const float gap = 0.4f;
    const engine::Vector3 topLeft = Home(game, 0);
    const float left = topLeft.x - w / 2;
    const float right = left + w * static_cast<float>(game._columns);
    engine::Camera* cam = engine::Camera::main();
    const float half = cam ? cam->orthographicSize : 5;
    const float wide = half * (cam ? cam->aspect() : 16.0f / 9);
    std::vector<engine::Vector3> out;
    // Below the question's text, above the Next button.
    for (float y = half - 2 - h / 2; y - h / 2 > -half + 1.2f; y -= h + gap)
      for (float x = w / 2 + gap;; x += w + gap) {
        const bool leftFits = left - x - w / 2 > -wide + 0.1f;
        const bool rightFits = right + x + w / 2 < wide - 0.1f;
        if (!leftFits && !rightFits) break;
        if (leftFits) out.push_back({left - x, y, 0});
        if (rightFits) out.push_back({right + x, y, 0});
      }
    if (out.empty()) out.push_back({0, -half + h, 0});
    return out;
  }
};

}  // namespace kl::test
