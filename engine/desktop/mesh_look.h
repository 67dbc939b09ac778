#pragma once
// What a mesh renderer's material makes of its drawing: the colour (the renderer's own times the
// material's "_Color", alpha included) and the picture ("_MainTex") laid over its faces. A
// renderer without a material, or a material without these properties, draws in its own colour.
#include "engine/content/assets.h"
#include "engine/core/math.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace engine::desktop {

struct MeshLook {
  Color color = Color::white();
  Ref<Texture2D> texture;
};

MeshLook LookOf(const Renderer& r);

}  // namespace engine::desktop
