/*
 * Works out the world-space clip for an object by folding the masks from the root down to it.
 * ClipOf collects the parents and applies Nested from the top; a caller already walking down a
 * tree can pass each result on to the children instead. Throughout, nullopt means unclipped, while
 * a rect of no size means nothing shows.
 */
#include "engine/ui/rect_mask_2d.h"

#include <algorithm>
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"

namespace engine {

KL_REGISTER(RectMask2D)

namespace {
Rect Overlap(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Boxes that miss each other get size 0, never a negative one: 0 to 10 against 20 to 30 gives 10
  // - 20, raised to 0.
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}
}  // namespace

std::optional<Rect> RectMask2D::clipRect() const {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) return std::nullopt;
  const Rect r = rt->rect();
  float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
  // Takes all four corners because under rotation any of them can be the outermost.
  for (Vector2 c : {r.min(), Vector2(r.x + r.width, r.y), r.max(), Vector2(r.x, r.y + r.height)}) {
    const Vector3 w = rt->TransformPoint({c.x, c.y, 0});
    lo[0] = std::min(lo[0], w.x), lo[1] = std::min(lo[1], w.y);
    hi[0] = std::max(hi[0], w.x), hi[1] = std::max(hi[1], w.y);
  }
  return Rect{lo[0], lo[1], hi[0] - lo[0], hi[1] - lo[1]};
}

std::optional<Rect> RectMask2D::Nested(const GameObject* g, const std::optional<Rect>& outer) {
  // Asked for every object drawn each frame: one mask an object, found without a list.
  RectMask2D* m = g ? g->GetComponent<RectMask2D>() : nullptr;
  // A mask that is off passes the outer clip through, so those above it still hold.
  if (!m || !m->isActiveAndEnabled()) return outer;
  const std::optional<Rect> own = m->clipRect();
  if (!own) return outer;
  return outer ? Overlap(*outer, *own) : *own;
}

std::optional<Rect> RectMask2D::ClipOf(const GameObject* g) {
  std::vector<const GameObject*> chain;
  for (; g; g = g->parent()) chain.push_back(g);
  std::optional<Rect> clip;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) clip = Nested(*it, clip);
  return clip;
}

bool RectMask2D::Shows(const std::optional<Rect>& clip, Vector2 p) {
  if (!clip) return true;
  // Edges count as inside, so without the size tests a point lying exactly on an empty clip would
  // show.
  return p.x >= clip->x && p.x <= clip->x + clip->width && p.y >= clip->y && p.y <= clip->y + clip->height &&
         clip->width > 0 && clip->height > 0;
}

}  // namespace engine
