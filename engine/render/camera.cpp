/*
 * Converts points between screen pixels, viewport fractions and world space, and keeps enabled
 * cameras in a registry where main() looks them up. Screen conversions pass through viewport
 * space, and both world conversions rest on HalfExtentAt, so they stay inverses of each other.
 * Drawing is left to an installed hook.
 */
#include "engine/render/camera.h"

#include "engine/core/enabled_registry.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/content/serialize.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/screen.h"

namespace engine {

KL_REGISTER(Camera)

void Camera::Reflect(Reflector<Camera>& r) {
  r.Field("orthographic", &Camera::orthographic);
  r.Field("orthographicSize", &Camera::orthographicSize);
  r.Field("fieldOfView", &Camera::fieldOfView);
  r.Field("nearClipPlane", &Camera::nearClipPlane);
  r.Field("farClipPlane", &Camera::farClipPlane);
  r.Field("backgroundColor", &Camera::backgroundColor);
  r.Field("cullingMask", &Camera::cullingMask);
}

namespace {
// One hook and its host pointer serve all cameras; SetRenderHook replaces both together.
Camera::RenderHook g_renderHook = nullptr;
void* g_renderHost = nullptr;
}  // namespace

void Camera::SetRenderHook(RenderHook hook, void* host) {
  g_renderHook = hook;
  g_renderHost = host;
}

void Camera::Render() {
  if (g_renderHook) g_renderHook(*this, g_renderHost);
}

// Position and rotation belong to the transform and are not copied, nor is the enabled state.
void Camera::CopyFrom(const Camera& o) {
  orthographic = o.orthographic;
  orthographicSize = o.orthographicSize;
  fieldOfView = o.fieldOfView;
  nearClipPlane = o.nearClipPlane;
  farClipPlane = o.farClipPlane;
  backgroundColor = o.backgroundColor;
  cullingMask = o.cullingMask;
  rect = o.rect;
  targetTexture = o.targetTexture;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }
int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

Vector3 Camera::HalfExtentAt(float depth) const {
  // An orthographic view has the same size at each depth, while a perspective one grows with it:
  // 60 degrees at depth 10 gives 10 * tan(30), about 5.77.
  float h = orthographic ? orthographicSize : depth * std::tan(fieldOfView * 0.5f * kDeg2Rad);
  return {h * aspect(), h, 0};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  Vector3 half = HalfExtentAt(v.z);
  // Maps 0..1 to -1..1 around the view's centre. With orthographicSize 5, a viewport y of 0.75
  // becomes 0.5 and lands 2.5 units above the centre.
  Vector3 local{(v.x * 2 - 1) * half.x, (v.y * 2 - 1) * half.y, v.z};
  return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  // Undoes the camera's position, then its rotation. Behind a perspective camera local.z and the
  // half extents are negative, so x and y come out mirrored; check z before using them.
  Vector3 local = glm::inverse(transform()->rotation()) * (world - transform()->position());
  Vector3 half = HalfExtentAt(local.z);
  // A point in the camera's own plane has no perspective image; keep it at the centre.
  if (half.y == 0) return {0.5f, 0.5f, local.z};
  return {local.x / half.x * 0.5f + 0.5f, local.y / half.y * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Ray Camera::ViewportPointToRay(Vector3 v) const {
  // The ray starts on the near plane, and the z passed in is ignored. In perspective it runs from
  // the camera through that point, so nearClipPlane must not be 0 or there is no direction to
  // normalise; orthographic rays are all parallel.
  Vector3 origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  Vector3 dir = orthographic ? transform()->forward() : origin - transform()->position();
  return Ray{origin, glm::normalize(dir)};
}

Ray Camera::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

void Camera::OnEnable() { EnabledRegistry<Camera>::Add(this); }
void Camera::OnDisable() { EnabledRegistry<Camera>::Remove(this); }

Camera* Camera::main() {
  // Searched anew on each call, so the result follows cameras being enabled, disabled or retagged.
  for (Camera* c : EnabledRegistry<Camera>::InHierarchyOrder())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

}  // namespace engine
