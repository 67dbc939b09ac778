/*
 * Turns a rect and four corner radii into a single run of outline points, one arc after another.
 */
#include "engine/ui/rounded_corners.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

KL_REGISTER(RoundedCorners)
KL_REGISTER(RoundedCornersFree)

std::vector<Vector2> RoundedRectOutline(const Rect& r, Vector4 radii, int segments) {
  // Half the shorter side keeps neighbouring arcs from crossing: 100 by 40 allows 20. The outer
  // max keeps the upper bound of the clamp from falling below 0 for a negative size.
  const float limit = std::max(0.0f, std::min(r.width, r.height) / 2);
  auto clampR = [&](float v) { return std::clamp(v, 0.0f, limit); };
  const float tl = clampR(radii.x), tr = clampR(radii.y), br = clampR(radii.z), bl = clampR(radii.w);
  std::vector<Vector2> out;
  auto arc = [&](Vector2 centre, float rad, float fromDeg) {
    if (rad <= 0) {
      out.push_back(centre);
      return;
    }
    // Both ends are included, so 8 segments give 9 points a corner.
    for (int i = 0; i <= segments; ++i) {
      float a = (fromDeg + 90.0f * float(i) / float(segments)) * std::numbers::pi_v<float> / 180.0f;
      out.push_back({centre.x + rad * std::cos(a), centre.y + rad * std::sin(a)});
    }
  };
  const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  // Each arc turns 90 degrees from its start angle, so this order joins the corners into one loop.
  arc({x0 + bl, y0 + bl}, bl, 180);
  arc({x1 - br, y0 + br}, br, 270);
  arc({x1 - tr, y1 - tr}, tr, 0);
  arc({x0 + tl, y1 - tl}, tl, 90);
  return out;
}

}  // namespace engine
