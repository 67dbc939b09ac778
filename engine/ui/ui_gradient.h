#pragma once
// Shades the vertices of the graphic on the same object with a two-colour gradient along an
// angle: each vertex colour is multiplied by the colour blended from mColor2 (at 0) to mColor1
// (at 1) at its place along the direction. With Angle 0 and Ratio 1 the graphic runs from
// mColor2 at its bottom edge to mColor1 at its top edge.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct UiMesh;

class UIGradient : public Behaviour {
  KL_COMPONENT(UIGradient, Behaviour)

 public:
  Color mColor1 = Color::white();
  Color mColor2 = Color::white();
  float Ratio = 1;
  float Angle = 0;  // degrees
  bool mIgnoreRatio = false;

  // The factor for a vertex at `p` of the graphic's rectangle `rect` (local coordinates).
  Color Factor(const Rect& rect, Vector2 p) const;
  // Every vertex of `mesh` (in the rectangle's coordinates) shaded.
  void ModifyMesh(UiMesh& mesh, const Rect& rect) const;
  // The gradient on the object of `graphic` when it is active, else none.
  static const UIGradient* ActiveOn(const Component& graphic);

  static void Reflect(Reflector<UIGradient>& r) {
    r.Field("mColor1", &UIGradient::mColor1)
        .Field("mColor2", &UIGradient::mColor2)
        .Field("Ratio", &UIGradient::Ratio)
        .Field("Angle", &UIGradient::Angle)
        .Field("mIgnoreRatio", &UIGradient::mIgnoreRatio);
  }
};

}  // namespace engine
