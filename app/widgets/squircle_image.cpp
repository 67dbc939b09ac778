/*
 * Builds a superellipse outline and fills it with reusable triangles. OnPopulateMesh calls
 * FindTriangles, which refreshes the cached triangulations if needed, then leaves the current
 * exponent's outline in pointList for the vertices. Calculate and Triangulate both overwrite
 * extraSuper or pointList, so the order of these calls matters.
 */
#include "app/widgets/squircle_image.h"

#include "app/widgets/superellipse.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/triangulator.h"

namespace app::widgets {

KL_REGISTER(SquircleImage)

namespace {
const std::vector<int> kNoTriangles;
}

void SquircleImage::setTexture(engine::Texture2D* t) {
  if (m_Texture.get() == t) return;
  m_Texture = t;
  SetVerticesDirty();
}

void SquircleImage::Calculate() {
  pointList.clear();
  // A level of detail below 1 must stop here: zero would divide by zero in realLoD, and a negative
  // step would never reach the right edge.
  if (extraSuper < kMinSuperness || levelOfDetail < 1) return;
  const float a = xLimits, b = yLimits, n = extraSuper, s = realLoD();
  pointList.push_back({0, b});
  // A running float sum, so the point count matches the step as the designer set it.
  for (float x = s; x < a; x += s) pointList.push_back({x, SuperellipseY(x, a, b, n)});
  const size_t k = pointList.size() - 1;
  // The right tip is added exactly, wherever the running sum stopped. The loops below mirror the
  // first quarter without repeating the points on the axes: xLimits 0.5 with a level of detail of
  // 4 gives k = 1 and 8 points, and 64 gives k = 31 and 128 points.
  pointList.push_back({a, 0});
  for (size_t j = k + 1; j-- > 0;) pointList.push_back({pointList[j].x, -pointList[j].y});
  for (size_t j = 1; j <= k; ++j) pointList.push_back({-pointList[j].x, -pointList[j].y});
  for (size_t j = k + 1; j >= 1; --j) pointList.push_back({-pointList[j].x, pointList[j].y});
}

std::vector<int> SquircleImage::Triangulate(float exponent) {
  extraSuper = exponent;
  Calculate();
  ++triangulations_;
  return engine::Triangulator::Triangulate(pointList);
}

const std::vector<int>& SquircleImage::FindTriangles() {
  if (cachedLod_ != levelOfDetail || cachedXLimits_ != xLimits) {
    _trisOut.clear();
    _trisIn.clear();
    cachedLod_ = levelOfDetail;
    cachedXLimits_ = xLimits;
  }
  // Each family is triangulated at a sample exponent, 16 or 0.2 by default, not at the one being
  // drawn. This replaces the outline, so the real exponent is set and Calculate run again
  // afterwards.
  if (_trisOut.empty()) _trisOut = Triangulate(ReTriangulation.x);
  if (_trisIn.empty()) _trisIn = Triangulate(ReTriangulation.y);
  extraSuper = MultiplayerSuperness * superness;
  Calculate();
  if (extraSuper >= 1) return _trisOut;
  if (extraSuper >= kMinSuperness) return _trisIn;
  return kNoTriangles;
}

void SquircleImage::OnPopulateMesh(engine::UiMesh& m) {
  const std::vector<int>& tris = FindTriangles();
  auto* rt = rectTransform();
  if (!rt || tris.empty()) return;
  const float w = rt->sizeDelta.x, h = rt->sizeDelta.y;
  for (const engine::Vector2& p : pointList) {
    m.vertices.push_back({w * Scale.x * p.x, h * Scale.y * p.y});
    m.colors.push_back(color);
    // With limits of 0.5, points run from -0.5 to 0.5, so the default UV offset of 0.5 maps them
    // to 0 to 1.
    m.uv0.push_back({p.x + UV.x, p.y + UV.y});
    m.uv1.push_back({0, 0});
    m.normals.push_back({0, 0, 0});
    m.tangents.push_back(uv4);
  }
  // A triangulation of another family's point count cannot index this outline.
  for (int i : tris) {
    if (i < 0 || static_cast<size_t>(i) >= pointList.size()) {
      // One bad index discards the vertices already added too, so no partial mesh is left.
      m.Clear();
      return;
    }
  }
  m.triangles = tris;
}

void SquircleImage::Reflect(engine::Reflector<SquircleImage>& r) {
  r.Field("xLimits", &SquircleImage::xLimits)
      .Field("yLimits", &SquircleImage::yLimits)
      .Field("superness", &SquircleImage::superness)
      .Field("MultiplayerSuperness", &SquircleImage::MultiplayerSuperness)
      .Field("levelOfDetail", &SquircleImage::levelOfDetail)
      .Field("m_Texture", &SquircleImage::m_Texture)
      .Field("ReTriangulation", &SquircleImage::ReTriangulation)
      .Field("UV", &SquircleImage::UV)
      .Field("Scale", &SquircleImage::Scale);
}

}  // namespace app::widgets
