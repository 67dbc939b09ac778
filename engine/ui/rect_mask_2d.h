#pragma once
// Clips the graphics on its object and below it to its rect, as a scroll view's viewport does:
// they are drawn and hit only inside it. Masks nest: what holds is the overlap of every live
// mask above a graphic. The clip is a box in world space, which on a screen-space canvas is the
// screen's pixels; a canvas standing in the world is drawn and hit unclipped.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;

class RectMask2D : public Behaviour {
  KL_COMPONENT(RectMask2D, Behaviour)

 public:
  // The world box around this object's rect (none without a rect transform).
  std::optional<Rect> clipRect() const;

  // The clip that holds for what `g` draws: the overlap of the live masks on it and above it;
  // none when no mask is above it. An overlap of nothing is a rect of no size.
  static std::optional<Rect> ClipOf(const GameObject* g);
  // The clip for `g` and below, given the one that holds for its parent (for walks down a tree).
  static std::optional<Rect> Nested(const GameObject* g, const std::optional<Rect>& outer);
  // Whether a world point survives a clip.
  static bool Shows(const std::optional<Rect>& clip, Vector2 p);
};

}  // namespace engine
