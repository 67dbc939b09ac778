#pragma once
// A box of a frame's pixels, as the renderer keeps what changed: x, y, width, height.
#include <algorithm>
#include <array>
#include <vector>

namespace engine::desktop {

using PixelBox = std::array<int, 4>;

inline bool Meets(const PixelBox& a, const PixelBox& b) {
  return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
}

// The smallest box that holds both.
inline PixelBox Union(const PixelBox& a, const PixelBox& b) {
  const int x0 = std::min(a[0], b[0]), y0 = std::min(a[1], b[1]);
  const int x1 = std::max(a[0] + a[2], b[0] + b[2]), y1 = std::max(a[1] + a[3], b[1] + b[3]);
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// The smallest box that holds all of them; an empty box for none.
inline PixelBox Around(const std::vector<PixelBox>& boxes) {
  if (boxes.empty()) return {0, 0, 0, 0};
  PixelBox all = boxes.front();
  for (const PixelBox& b : boxes) all = Union(all, b);
  return all;
}

// Adds a box to boxes that do not meet, joining it with each one it meets or comes within
// `near` pixels of (and what that joined box then meets): a pixel is in one box at most. Empty
// boxes are dropped.
inline void AddMerged(std::vector<PixelBox>& boxes, PixelBox b, int near = 0) {
  if (b[2] <= 0 || b[3] <= 0) return;
  for (size_t k = 0; k < boxes.size();) {
    const PixelBox& a = boxes[k];
    if (Meets({a[0] - near, a[1] - near, a[2] + 2 * near, a[3] + 2 * near}, b)) {
      b = Union(b, boxes[k]);
      boxes.erase(boxes.begin() + std::ptrdiff_t(k));
      k = 0;
    } else {
      ++k;
    }
  }
  boxes.push_back(b);
}

}  // namespace engine::desktop
