#pragma once
// The world camera rig: one finger pans, two fingers pinch to zoom and twist to turn, and the rig
// may follow a target. For a talk or a room the focus camera (the second child of the rig's
// parent) takes over with fixed framing.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "world/input_camera/touch_reader.h"

namespace world::input_camera {

class FocusCameraProjectonist;

class Projectionist : public engine::Behaviour {
  KL_COMPONENT(Projectionist, engine::Behaviour)

 public:
  struct TalkRules {
    float StartZoom = 85;
    float EndZoom = 60;
    engine::Vector3 Offset{-5.3f, 2.5f, 5};
    engine::Vector3 rotation{17, -21, 0};
    engine::Quaternion Rotation() const { return engine::EulerToQuaternion(rotation); }
    float StSZ() const { return StartZoom - 10; }
    float StEZ() const { return EndZoom + 10; }
    static void Reflect(engine::Reflector<TalkRules>& r);
  };

  struct ProjectionistData {
    engine::Vector3 Position{0, 0, 0};
    engine::Vector3 Rotation{0, 0, 0};
    engine::Vector3 Offset{0, 0, 0};
    float Zoom = 60;
    bool HasTarget = false;
    engine::Ref<engine::Transform> Target;
    void SetTarget(engine::Transform* target);
    void UnsetTarget() {
      Target = nullptr;
      HasTarget = false;
    }
  };

  static engine::Ref<Projectionist>& Instance();

  engine::Vector3 MovingVector{0, 0, 0};
  engine::Vector3 OwnerStart{0, 0, 0};
  engine::Vector3 StartRotation{0, 0, 0};
  float onPointerFieldOfView = 60;
  float smoothSpeed = 0;
  InputData input;
  ProjectionistData data;
  engine::Ref<engine::Camera> MainCamera;
  engine::Ref<engine::Camera> FocusCamera;
  engine::Ref<engine::Transform> FocusCameraTransform;
  engine::Ref<FocusCameraProjectonist> focusCameraProjectonist;

  engine::Vector3 Offset{0, 0, 0};
  float Smoothness = 0.5f;
  float Speed = 1;
  float Acceleration = 10;
  float MinZoom = 30;
  float MaxZoom = 75;
  TalkRules standartRules;
  engine::Vector3 leftBotton{-112.5f, 0, -80};
  engine::Vector3 rightUp{37.5f, 0, 112.5f};
  engine::Ref<engine::Transform> initialTarget;  // content may name one to follow from the start

  void SetTarget(engine::Transform* target);
  void SetWorldPositionAndTarget(engine::Vector3 position, engine::Transform* target);
  void SetWorldPosition(engine::Vector3 position);
  void SetWorldRotation(engine::Quaternion rotation);
  void StartTalk(const TalkRules& rules);
  void StartTalk() { StartTalk(standartRules); }
  void EndTalk();
  ProjectionistData GetData() const { return data; }
  void SetInputData(const InputData& d) { input = d; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<Projectionist>& r);

  // The gesture handlers (public for tests that feed records directly).
  void OnPress(const InputData& d);
  void OnDrag(const InputData& d);

 private:
  engine::Vector3 Clamped(engine::Vector3 p) const;
  engine::Transform* owner() const { return transform(); }
  TouchReader::TouchHandle::Id downId_ = 0, dragId_ = 0;
};

}  // namespace world::input_camera
