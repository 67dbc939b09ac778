#pragma once
// The 2D collider shapes.
#include <functional>
#include <optional>
#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

class GameObject;

class BoxCollider2D : public Collider2D {
  KL_COMPONENT(BoxCollider2D, Collider2D)
 public:
  // A drawn-size source (a sprite renderer) consulted when the collider wakes with the
  // default size, as when it is added at run time. The render service may install one.
  static inline std::function<std::optional<Vector2>(GameObject*)> sizeProvider;

  Vector2 size() const { return size_; }
  void setSize(Vector2 s) { size_ = s; MarkShapeDirty(); }
  void Awake() override;
  static void Reflect(Reflector<BoxCollider2D>& r);

 protected:
  void BuildShapes(std::vector<LocalShape>& out) const override;

 private:
  Vector2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
  KL_COMPONENT(CircleCollider2D, Collider2D)
 public:
  float radius() const { return radius_; }
  void setRadius(float r) { radius_ = r; MarkShapeDirty(); }
  static void Reflect(Reflector<CircleCollider2D>& r);

 protected:
  void BuildShapes(std::vector<LocalShape>& out) const override;

 private:
  float radius_ = 0.5f;
};

// Any simple polygons (concave ones are cut into triangles).
class PolygonCollider2D : public Collider2D {
  KL_COMPONENT(PolygonCollider2D, Collider2D)
 public:
  // An outline source (a sprite's shape) consulted when the collider wakes without paths.
  static inline std::function<std::vector<std::vector<Vector2>>(GameObject*)> outlineProvider;

  int pathCount() const { return static_cast<int>(paths_.size()); }
  const std::vector<Vector2>& GetPath(int index) const;
  void SetPath(int index, std::vector<Vector2> points);  // grows the path list as needed
  void setPathCount(int n);
  // The first path.
  const std::vector<Vector2>& points() const { return GetPath(0); }
  void setPoints(std::vector<Vector2> p) { SetPath(0, std::move(p)); }
  void Awake() override;
  static void Reflect(Reflector<PolygonCollider2D>& r);

 protected:
  void BuildShapes(std::vector<LocalShape>& out) const override;

 private:
  std::vector<std::vector<Vector2>> paths_;
};

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

class CapsuleCollider2D : public Collider2D {
  KL_COMPONENT(CapsuleCollider2D, Collider2D)
 public:
  Vector2 size() const { return size_; }
  void setSize(Vector2 s) { size_ = s; MarkShapeDirty(); }
  CapsuleDirection2D direction() const { return direction_; }
  void setDirection(CapsuleDirection2D d) { direction_ = d; MarkShapeDirty(); }
  static void Reflect(Reflector<CapsuleCollider2D>& r);

 protected:
  void BuildShapes(std::vector<LocalShape>& out) const override;

 private:
  Vector2 size_{0.5f, 1};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
