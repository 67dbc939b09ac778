#pragma once
// A polyline through points, width and colour blended from start to end along it.
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
  KL_COMPONENT(LineRenderer, Renderer)

 public:
  std::vector<Vector3> positions;
  bool loop = false;
  float startWidth = 1;
  float endWidth = 1;
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool useWorldSpace = true;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void setPositionCount(int n);
  // Out-of-range indices log an error; Get then returns zero.
  void SetPosition(int index, Vector3 p);
  Vector3 GetPosition(int index) const;
  std::vector<Vector3> WorldPositions() const;
  float WidthAt(float t) const;  // t in 0..1 along the line
  Color ColorAt(float t) const;

  Bounds bounds() const override;
  bool HasContent() const override { return positions.size() >= 2; }

  static void Reflect(Reflector<LineRenderer>& r);
};

}  // namespace engine
