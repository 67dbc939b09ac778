#pragma once
// What every drawn component shares: on/off, sorting layer and order, and the material's
// colour (a tint separate from a sprite's own colour).
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/bounds.h"

namespace engine {

class Material;  // engine/render/material.h

class Renderer : public Behaviour {
  KL_COMPONENT(Renderer, Behaviour)

 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  Color materialColor = Color::white();
  Ref<Material> sharedMaterial;  // none: drawn in the host's plain way

  int sortingLayerID() const;
  // World-space box around what is drawn; an empty box at the object's position by default.
  virtual Bounds bounds() const;
  // False when there is nothing to draw (e.g. no sprite); such renderers stay out of draw lists.
  virtual bool HasContent() const { return true; }
  // Enabled, with something to draw, and its box inside the view of some enabled camera.
  bool isVisible() const;

  static void Reflect(Reflector<Renderer>& r);
};

}  // namespace engine
