#include "engine/desktop/mesh_look.h"

#include "engine/content/assets.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace engine::desktop {

MeshLook LookOf(const Renderer& r) {
  MeshLook look;
  look.color = r.materialColor;
  const Material* m = r.sharedMaterial.get();
  if (m == nullptr) return look;
  if (m->HasProperty("_Color")) look.color = look.color * m->GetColor("_Color");
  // Only pictures are laid on meshes; a render texture as the main texture leaves the colour.
  look.texture = dynamic_cast<Texture2D*>(m->GetTexture("_MainTex"));
  return look;
}

}  // namespace engine::desktop
