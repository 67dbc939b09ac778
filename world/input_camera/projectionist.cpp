/*
 * Moves the camera rig by easing it each frame towards goals held in data: a position, a zoom and
 * a turn. The position goal comes from the followed target or from a drag, and a long enough
 * one-finger drag ends the following. OnPress stores the rig's pose and zoom, and OnDrag measures
 * from them, so a drag needs a press before it. StartTalk and EndTalk switch between this camera
 * and the focus camera, while Update goes on easing the rig underneath.
 */
#include "world/input_camera/projectionist.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/motion.h"
#include "engine/core/runtime.h"
#include "engine/core/while_alive.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "world/input_camera/focus_camera_projectonist.h"

namespace world::input_camera {

KL_REGISTER(Projectionist)

namespace {
const bool kResetRegistered = (engine::Runtime::AddResetHook([] { Projectionist::Instance() = nullptr; }), true);
}

void Projectionist::TalkRules::Reflect(engine::Reflector<TalkRules>& r) {
  r.Field("StartZoom", &TalkRules::StartZoom)
      .Field("EndZoom", &TalkRules::EndZoom)
      .Field("Offset", &TalkRules::Offset)
      .Field("rotation", &TalkRules::rotation);
}

void Projectionist::ProjectionistData::SetTarget(engine::Transform* target) {
  Target = target;
  HasTarget = target != nullptr;
  if (target) Position = target->position();
}

engine::Ref<Projectionist>& Projectionist::Instance() {
  static auto* instance = new engine::Ref<Projectionist>;  // never destroyed: a handle
  return *instance;
}

void Projectionist::Reflect(engine::Reflector<Projectionist>& r) {
  r.Field("Offset", &Projectionist::Offset)
      .Field("Smoothness", &Projectionist::Smoothness)
      .Field("Speed", &Projectionist::Speed)
      .Field("Acceleration", &Projectionist::Acceleration)
      .Field("MinZoom", &Projectionist::MinZoom)
      .Field("MaxZoom", &Projectionist::MaxZoom)
      .Field("standartRules", &Projectionist::standartRules)
      .Field("leftBotton", &Projectionist::leftBotton)
      .Field("rightUp", &Projectionist::rightUp)
      .Field("target", &Projectionist::initialTarget);
}

void Projectionist::Awake() {
  Instance() = this;
  // The rig's own camera; while scenes change the old scene's main camera may still be there.
  MainCamera = gameObject()->GetComponentInChildren<engine::Camera>(true);
  if (!MainCamera) MainCamera = engine::Camera::main();
  engine::GameObject* parent = gameObject()->parent();
  if (parent && parent->childCount() > 1) {
    // The focus camera is expected on the second child of the shared parent; without it StartTalk
    // does nothing.
    engine::GameObject* focus = parent->GetChild(1);
    FocusCameraTransform = focus->transform();
    FocusCamera = focus->GetComponent<engine::Camera>();
    focusCameraProjectonist = focus->GetComponent<FocusCameraProjectonist>();
  }
  if (initialTarget) data.SetTarget(initialTarget.get());
}

void Projectionist::OnEnable() {
  downId_ = TouchReader::Down().Add(engine::WhileAlive(this, &Projectionist::OnPress));
  dragId_ = TouchReader::Drag().Add(engine::WhileAlive(this, &Projectionist::OnDrag));
}

void Projectionist::OnDisable() {
  TouchReader::Down().Remove(downId_);
  TouchReader::Drag().Remove(dragId_);
}

void Projectionist::Start() {
  if (!MainCamera) MainCamera = engine::Camera::main();
  if (engine::Transform* t = data.Target.get()) {
    owner()->setPosition(t->position());
    owner()->setRotation(t->rotation());
  }
  const float fov = MainCamera ? MainCamera->fieldOfView : 60;
  data.Zoom = fov;
  data.Rotation = {0, 0, 0};
  StartRotation = owner()->eulerAngles();
  data.Position = owner()->position();
  data.Offset = Offset;
  // Computed once: later changes to Speed do not reach it. With Speed 0.1, a view of 60 and
  // Smoothness 2 it is 3.
  smoothSpeed = Speed * fov / Smoothness;
}

// The height is left free. leftBotton must not exceed rightUp in x or z, as std::clamp is
// undefined for reversed bounds.
engine::Vector3 Projectionist::Clamped(engine::Vector3 p) const {
  p.x = std::clamp(p.x, leftBotton.x, rightUp.x);
  p.z = std::clamp(p.z, leftBotton.z, rightUp.z);
  return p;
}

void Projectionist::OnPress(const InputData& d) {
  input = d;
  OwnerStart = owner()->position();
  MovingVector = {0, 0, 0};
  onPointerFieldOfView = MainCamera ? MainCamera->fieldOfView : data.Zoom;
  // Takes the current rotation as the new base with no turn on top, so a turn still under way
  // stops at the press.
  StartRotation = owner()->eulerAngles();
  data.Rotation = {0, 0, 0};
}

void Projectionist::OnDrag(const InputData& d) {
  input = d;
  if (engine::Input::touchCount() == 2) {
    // Measured from the view at the press, not from the last event: from 60, an UpdateMagnitude of
    // -0.2 gives 51 before the limits.
    data.Zoom = std::clamp(d.UpdateMagnitude * 45 + onPointerFieldOfView, MinZoom, MaxZoom);
    data.Rotation = {0, engine::SignedAngle(d.DownPosition, d.UpdatePosition, {0, 1, 0}), 0};
    data.Position = owner()->position();
    return;
  }
  const float fov = MainCamera ? MainCamera->fieldOfView : data.Zoom;
  // Counted from where the rig stood at the press, so events do not add up. With no rotation,
  // Speed 0.01 and a view of 60, a swipe of 1 along X moves the goal 0.6 the other way; a wider
  // view moves it further.
  data.Position = Clamped(OwnerStart - (owner()->rotation() * d.SwipeSize) * Speed * fov);
  if (glm::length(d.SwipeSize) > 0.05f && data.HasTarget) {
    // Otherwise Update would overwrite the dragged goal with the target's. The HasTarget test also
    // limits the Speed change to once per follow.
    data.HasTarget = false;
    Speed -= Acceleration;
  }
}

void Projectionist::SetTarget(engine::Transform* target) {
  if (target == nullptr) return;
  // Names are compared, not objects. Returning early keeps a repeated call from raising Speed
  // again.
  if (data.HasTarget && data.Target && data.Target->name() == target->name()) return;
  data.SetTarget(target);
  MovingVector = {0, 0, 0};
  Speed += Acceleration;
}

void Projectionist::SetWorldPositionAndTarget(engine::Vector3 position, engine::Transform* target) {
  SetTarget(target);
  owner()->setPosition(position);
}

void Projectionist::SetWorldPosition(engine::Vector3 position) {
  owner()->setPosition(position);
  // The goal moves along with the rig, or Update would ease it back to the old place.
  data.Position = position;
  MovingVector = {0, 0, 0};
}

void Projectionist::SetWorldRotation(engine::Quaternion rotation) {
  owner()->setRotation(rotation);
  StartRotation = owner()->eulerAngles();
}

void Projectionist::StartTalk(const TalkRules& rules) {
  FocusCameraProjectonist* focus = focusCameraProjectonist.get();
  engine::Camera* cam = FocusCamera.get();
  if (focus == nullptr || cam == nullptr) return;
  focus->Rules = rules;
  cam->transform()->setPosition(rules.Offset);
  cam->transform()->setRotation(rules.Rotation());
  cam->fieldOfView = rules.StartZoom;
  focus->Zoom = rules.EndZoom;
  focus->smoothSpeed = smoothSpeed;
  focus->setEnabled(true);
  cam->setEnabled(true);
  if (engine::Camera* main = MainCamera.get()) main->setEnabled(false);
}

void Projectionist::EndTalk() {
  if (engine::Camera* cam = FocusCamera.get()) cam->setEnabled(false);
  if (FocusCameraProjectonist* focus = focusCameraProjectonist.get()) focus->setEnabled(false);
  if (engine::Camera* main = MainCamera.get()) main->setEnabled(true);
}

void Projectionist::Update() {
  const float dt = static_cast<float>(engine::Time::deltaTime());
  if (data.HasTarget) {
    if (engine::Transform* t = data.Target.get()) {
      // With the target facing +Z, an Offset of {0, -5, 5} puts the rig 5 above and 5 behind it.
      // The limits apply to the rig's place, not the target's.
      data.Position = Clamped(t->position() - t->rotation() * data.Offset);
    }
  }
  if (engine::Input::touchCount() == 2) {
    data.Position = owner()->position();
  } else {
    owner()->setPosition(engine::SmoothDamp(owner()->position(), data.Position, MovingVector, dt * Smoothness, dt));
  }
  if (engine::Camera* cam = MainCamera.get()) {
    const float t = std::clamp(dt * smoothSpeed, 0.0f, 1.0f);
    cam->fieldOfView += (data.Zoom - cam->fieldOfView) * t;
  }
  const float rt = std::clamp(static_cast<float>(engine::Time::fixedDeltaTime()) * smoothSpeed * 2, 0.0f, 1.0f);
  const engine::Quaternion goal = engine::EulerToQuaternion(StartRotation + data.Rotation);
  // q and -q are the same rotation; negating the goal on a negative dot makes the blend take the
  // shorter way. A linear blend shortens the quaternion, hence the normalize.
  owner()->setRotation(glm::normalize(glm::lerp(owner()->rotation(), glm::dot(owner()->rotation(), goal) < 0 ? -goal : goal, rt)));
}

}  // namespace world::input_camera
