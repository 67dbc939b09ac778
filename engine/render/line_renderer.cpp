/*
 * Stores a line's points and answers for its world positions, width, colour and bounds. Points are
 * kept as given, and local ones are transformed on each request, so the results follow the object
 * as it moves.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/content/serialize.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

KL_REGISTER(LineRenderer)

void LineRenderer::Reflect(Reflector<LineRenderer>& r) {
  r.Field("positions", &LineRenderer::positions);
  r.Field("loop", &LineRenderer::loop);
  r.Field("startWidth", &LineRenderer::startWidth);
  r.Field("endWidth", &LineRenderer::endWidth);
  r.Field("startColor", &LineRenderer::startColor);
  r.Field("endColor", &LineRenderer::endColor);
  r.Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

// A negative count empties the line; a smaller one drops points from the end.
void LineRenderer::setPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(0, n))); }

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index < 0 || index >= positionCount()) {
    Log::Errorf("LineRenderer: position index {} out of range (count {})", index, positionCount());
    return;
  }
  positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Log::Errorf("LineRenderer: position index {} out of range (count {})", index, positionCount());
    return {0, 0, 0};
  }
  return positions[static_cast<size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions;
  std::vector<Vector3> out;
  out.reserve(positions.size());
  for (const auto& p : positions) out.push_back(transform()->TransformPoint(p));
  return out;
}

float LineRenderer::WidthAt(float t) const {
  // Values outside 0..1 keep the end widths. From width 2 to 4, t = 0.25 gives 2.5.
  t = std::clamp(t, 0.0f, 1.0f);
  return startWidth + (endWidth - startWidth) * t;
}

Color LineRenderer::ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }

Bounds LineRenderer::bounds() const {
  std::vector<Vector3> pts = WorldPositions();
  if (pts.empty()) return Bounds(transform()->position(), Vector3(0));
  // Starts at the first point, since a default box would pull in the world origin.
  Bounds b(pts[0], Vector3(0));
  for (const auto& p : pts) b.Encapsulate(p);
  // Pads by half the larger width on all three axes, whichever way the line faces. The magnitude
  // counts, so widths 0.2 and -0.6 pad by 0.3 and the box never shrinks.
  float half = std::max(std::abs(startWidth), std::abs(endWidth)) * 0.5f;
  b.extents += Vector3(half, half, half);
  return b;
}

}  // namespace engine
