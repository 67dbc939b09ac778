/*
 * Registers the world-space text component and binds its four fields by name for content files;
 * there is no other behaviour here.
 */
#include "engine/ui/text_mesh_3d.h"

#include "engine/content/serialize.h"

namespace engine {

KL_REGISTER(TextMesh3D)

void TextMesh3D::Reflect(Reflector<TextMesh3D>& r) {
  r.Field("text", &TextMesh3D::text)
      .Field("fontSize", &TextMesh3D::fontSize)
      .Field("characterSize", &TextMesh3D::characterSize)
      .Field("color", &TextMesh3D::color);
}

}  // namespace engine
