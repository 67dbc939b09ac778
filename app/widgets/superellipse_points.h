#pragma once
// A UI graphic drawn as a filled superellipse that computes and triangulates its outline anew on
// every rebuild and places its vertices by its own channels: uv3 scales the rectangle, uv2 is
// added to each position, uv to each texture coordinate, uv4 feeds normal, tangent and uv3.
#include <vector>

#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/ui/mesh_graphic.h"

namespace app::widgets {

class SuperellipsePoints : public engine::MeshGraphic {
  KL_COMPONENT(SuperellipsePoints, engine::MeshGraphic)

 public:
  float xLimits = 1;
  float yLimits = 1;
  float superness = 4;
  float MultiplayerSuperness = 4;
  int levelOfDetail = 4;
  engine::Vector2 uv{0, 0};
  engine::Vector2 uv2{0, 0};
  engine::Vector2 uv3{0, 0};
  engine::Vector4 uv4{0, 0, 0, 0};
  engine::Ref<engine::Texture2D> m_Texture;

  engine::Texture2D* texture() const { return m_Texture.get(); }
  void setTexture(engine::Texture2D* t);
  engine::Texture2D* meshTexture() const override { return m_Texture.get(); }

  void Calculate();
  const std::vector<engine::Vector2>& points() const { return pointList; }

  static void Reflect(engine::Reflector<SuperellipsePoints>& r);

 protected:
  void OnPopulateMesh(engine::UiMesh& m) override;
  void OnRectSizeChanged() override { SetVerticesDirty(); }

 private:
  std::vector<engine::Vector2> pointList;
};

}  // namespace app::widgets
