#pragma once
// Construction mode in the home: a touch picks a piece up, dragging carries it over the floor,
// a double tap puts it down where none of its cells overlaps anything. The mouse acts as one finger.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/input/touch.h"
#include "engine/render/camera.h"
#include "world/furniture/furniture_controller.h"
#include "world/furniture/plane_extensions.h"
#include "world/input_camera/mouse_finger.h"

namespace world::furniture {

class ConstructionDirector : public engine::Behaviour {
  KL_COMPONENT(ConstructionDirector, engine::Behaviour)

 public:
  static constexpr float kHalfRange = 10.9f;  // a box of 11 less 0.1 about the floor's centre
  static inline engine::Ref<ConstructionDirector> Instance;

  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Transform> ground;
  engine::Ref<engine::GameObject> FurnitureSelectUI;
  engine::Ref<engine::GameObject> touchReader;
  engine::Ref<FurnitureController> currentFurnitureController;
  bool isDragging = false;
  engine::Vector3 dragShift{0, 0, 0};
  Plane groundPlane;
  engine::Touch touch;
  int furnitureLayerMask = 0;

  void RotateLeft();
  void RotateRight();
  void SelectPrevMesh();
  void SelectNextMesh();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  static void Reflect(engine::Reflector<ConstructionDirector>& r);

 private:
  void TouchStep();
  void Drop(FurnitureController& piece);
  world::input_camera::MouseFinger finger_;
  bool touchSeen_ = false;  // no touch yet in this construction mode: nothing to cast a ray through
};

// The home's buttons: construction mode on and off, the walls shown or hidden.
class HomeStuffController : public engine::Behaviour {
  KL_COMPONENT(HomeStuffController, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> wallsParent;
  engine::Ref<engine::GameObject> constructionTutorial;
  engine::Ref<engine::GameObject> constructionGrid;
  engine::Ref<engine::GameObject> pointToMove;  // the goal marker, whose sprite shows walking is on
  bool tapToGoStatus = true;

  void ToggleConstructionMode();
  void ToggleWalls();

  static void Reflect(engine::Reflector<HomeStuffController>& r);
};

}  // namespace world::furniture
