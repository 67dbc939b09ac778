/*
 * Computes a gradient factor per vertex from its place in the rect and multiplies it into the mesh
 * colours. ActiveOn finds the gradient for a graphic, and ModifyMesh then applies Factor to each
 * vertex.
 */
#include "engine/ui/ui_gradient.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/ui/mesh_graphic.h"

namespace engine {

KL_REGISTER(UIGradient)

Color UIGradient::Factor(const Rect& rect, Vector2 p) const {
  const float radians = Angle * std::numbers::pi_v<float> / 180.0f;
  Vector2 d(std::cos(radians), std::sin(radians));
  if (!mIgnoreRatio && rect.width != 0) {
    // Corrects the direction for the rect's shape and brings it back to length 1. At 45 degrees in
    // a 200 by 100 rect, (0.707, 0.707) becomes about (0.447, 0.894).
    d.x *= rect.height / rect.width;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length > 0) d /= length;
  }
  // A rectangle of no width or height has no place along it: its middle.
  const float u = rect.width != 0 ? (p.x - rect.x) / rect.width - 0.5f : 0.f;
  const float w = rect.height != 0 ? (p.y - rect.y) / rect.height - 0.5f : 0.f;
  // d.x weighs the height and d.y the width, so Angle 90 runs from left to right. Slanted
  // directions can pass 0 or 1 at the corners, hence the clamp below; a Ratio of 2 reaches mColor1
  // halfway.
  const float v = d.y * u + d.x * w + 0.5f;
  return Color::Lerp(mColor2, mColor1, std::clamp(v * Ratio, 0.0f, 1.0f));
}

void UIGradient::ModifyMesh(UiMesh& mesh, const Rect& rect) const {
  // Vertices without a colour start white, so they take the plain gradient factor.
  mesh.colors.resize(mesh.vertices.size(), Color::white());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) mesh.colors[i] = mesh.colors[i] * Factor(rect, mesh.vertices[i]);
}

const UIGradient* UIGradient::ActiveOn(const Component& graphic) {
  const auto* g = graphic.gameObject()->GetComponent<UIGradient>();
  return g && g->isActiveAndEnabled() ? g : nullptr;
}

}  // namespace engine
