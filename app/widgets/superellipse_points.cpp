/*
 * Builds a closed superellipse outline, walking from the top through right, bottom and left, and
 * fills it with triangles. OnPopulateMesh runs Calculate first, and the triangle indices refer to
 * positions in pointList, so the vertices have to be pushed in that same order. points() returns
 * what the last Calculate left.
 */
#include "app/widgets/superellipse_points.h"

#include "app/widgets/superellipse.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/triangulator.h"

namespace app::widgets {

KL_REGISTER(SuperellipsePoints)

void SuperellipsePoints::setTexture(engine::Texture2D* t) {
  if (m_Texture.get() == t) return;
  m_Texture = t;
  SetVerticesDirty();
}

void SuperellipsePoints::Calculate() {
  pointList.clear();
  // Leaves the outline empty and keeps the step below from dividing by zero. The step is a
  // distance in x, so a larger xLimits gives more points.
  if (levelOfDetail < 1) return;
  const float n = MultiplayerSuperness * superness, a = xLimits, b = yLimits;
  const float s = 1.0f / static_cast<float>(levelOfDetail);
  auto f = [&](float x) { return SuperellipseY(x, a, b, n); };
  // One running sum walks all four quadrants, as designers tuned the shapes with it.
  float x = 0;
  while (x < a) {
    pointList.push_back({x, f(x)});
    x += s;
  }
  pointList.push_back({a, 0});
  // Steps back to the last x below a. With a = 1 and levelOfDetail = 4 the loop above ends at x =
  // 1, and this returns to 0.75, so the corner point is not doubled.
  x -= s;
  while (x > 0) {
    pointList.push_back({x, -f(x)});
    x -= s;
  }
  pointList.push_back({0, -f(0)});
  x += s;
  while (x < a) {
    pointList.push_back({-x, -f(x)});
    x += s;
  }
  pointList.push_back({-a, 0});
  x -= s;
  while (x > 0) {
    pointList.push_back({-x, f(x)});
    x -= s;
  }
}

void SuperellipsePoints::OnPopulateMesh(engine::UiMesh& m) {
  Calculate();
  std::vector<int> tris = engine::Triangulator::Triangulate(pointList);
  auto* rt = rectTransform();
  if (!rt) return;
  const float w = rt->sizeDelta.x, h = rt->sizeDelta.y;
  for (const engine::Vector2& p : pointList) {
    // With w = 200, uv3.x = 0.5 and uv2.x = 10, the point x = 1 lands at 200 * 0.5 * 1 + 10 = 110.
    m.vertices.push_back({w * uv3.x * p.x + uv2.x, h * uv3.y * p.y + uv2.y});
    m.colors.push_back(color);
    m.uv0.push_back({p.x + uv.x, p.y + uv.y});
    m.uv1.push_back({0, 0});
    m.uv2.push_back({0, 0});
    m.uv3.push_back({uv4.x, uv4.y});
    m.normals.push_back({uv4.x, uv4.y, uv4.z});
    m.tangents.push_back(uv4);
  }
  m.triangles = std::move(tris);
}

void SuperellipsePoints::Reflect(engine::Reflector<SuperellipsePoints>& r) {
  r.Field("xLimits", &SuperellipsePoints::xLimits)
      .Field("yLimits", &SuperellipsePoints::yLimits)
      .Field("superness", &SuperellipsePoints::superness)
      .Field("MultiplayerSuperness", &SuperellipsePoints::MultiplayerSuperness)
      .Field("levelOfDetail", &SuperellipsePoints::levelOfDetail)
      .Field("uv", &SuperellipsePoints::uv)
      .Field("uv2", &SuperellipsePoints::uv2)
      .Field("uv3", &SuperellipsePoints::uv3)
      .Field("uv4", &SuperellipsePoints::uv4)
      .Field("m_Texture", &SuperellipsePoints::m_Texture);
}

}  // namespace app::widgets
