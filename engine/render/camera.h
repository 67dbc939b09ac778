#pragma once
// A camera: orthographic or perspective projection of the world onto the screen.
// Conversions use the camera's world position and rotation (not its scale); depth is the
// distance along the view direction.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/ray.h"  // the shared ray type (header only)

namespace engine {

class RenderTexture;  // engine/render/material.h

class Camera : public Behaviour {
  KL_COMPONENT(Camera, Behaviour)

 public:
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0};
  int cullingMask = -1;            // layers drawn, one bit each
  Rect rect{0, 0, 1, 1};           // viewport, in fractions of the target
  Ref<RenderTexture> targetTexture;  // none: the screen

  // Takes the other camera's projection, clipping, colour, mask, viewport and target.
  void CopyFrom(const Camera& other);
  // Draws this camera once, now, into its target texture (the host installs the drawing; a
  // host without one draws nothing).
  void Render();
  using RenderHook = void (*)(Camera& camera, void* host);
  static void SetRenderHook(RenderHook hook, void* host);

  float aspect() const;  // screen width / height
  int pixelWidth() const;
  int pixelHeight() const;

  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToWorldPoint(float x, float y, float depth) const { return ScreenToWorldPoint({x, y, depth}); }
  Vector3 WorldToScreenPoint(Vector3 world) const;  // z = depth
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

  // The first enabled camera on an active object tagged "MainCamera", in hierarchy order.
  static Camera* main();

  static void Reflect(Reflector<Camera>& r);
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector3 HalfExtentAt(float depth) const;  // half width and height of the view at a depth
};

}  // namespace engine
