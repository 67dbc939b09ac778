#pragma once
// A UI graphic drawn as a filled superellipse (a rounded square). Its outline keeps the same point
// count and order for every exponent, so one triangulation per family (convex n >= 1, star-shaped
// 0.15 <= n < 1) is computed once and reused; below 0.15 nothing is drawn.
#include <vector>

#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/ui/mesh_graphic.h"

namespace app::widgets {

class SquircleImage : public engine::MeshGraphic {
  KL_COMPONENT(SquircleImage, engine::MeshGraphic)

 public:
  static constexpr float kMinSuperness = 0.15f;

  float xLimits = 0.5f;
  float yLimits = 0.5f;
  float superness = 8;
  float MultiplayerSuperness = 1;
  int levelOfDetail = 64;
  engine::Ref<engine::Texture2D> m_Texture;
  engine::Vector2 ReTriangulation{16, 0.2f};
  engine::Vector2 UV{0.5f, 0.5f};
  engine::Vector2 Scale{1, 1};

  engine::Texture2D* texture() const { return m_Texture.get(); }
  void setTexture(engine::Texture2D* t);
  engine::Texture2D* meshTexture() const override { return m_Texture.get(); }
  float realLoD() const { return 1.0f / static_cast<float>(levelOfDetail); }

  // The outline for `extraSuper`, clockwise from the top.
  void Calculate();
  // The cached triangles for the current exponent (also leaves its outline in pointList).
  const std::vector<int>& FindTriangles();

  const std::vector<engine::Vector2>& points() const { return pointList; }
  float currentSuperness() const { return extraSuper; }
  int triangulationCount() const { return triangulations_; }

  static void Reflect(engine::Reflector<SquircleImage>& r);

 protected:
  void OnPopulateMesh(engine::UiMesh& m) override;
  void OnRectSizeChanged() override { SetVerticesDirty(); }

 private:
  std::vector<int> Triangulate(float exponent);

  float extraSuper = 0;
  std::vector<engine::Vector2> pointList;
  std::vector<int> _trisOut, _trisIn;
  engine::Vector4 uv4{0, 0, 0, 0};
  // The caches fit one step and width; a change of either computes them again.
  int cachedLod_ = 0;
  float cachedXLimits_ = 0;
  int triangulations_ = 0;
};

}  // namespace app::widgets
