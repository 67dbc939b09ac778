#pragma once
// The map window with its points of interest: choosing a point opens the confirm window with its
// name and description; confirming teleports the child there and closes the map. The world is
// locked while the map is open.
#include "core/localization/localized_string.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "world/input_camera/tap_to_go.h"

namespace app::launcher {
class GradeView;
class LauncherV2;
}  // namespace app::launcher

namespace world::input_camera {

class MiniMap;

class EventDot : public engine::Behaviour {
  KL_COMPONENT(EventDot, engine::Behaviour)

 public:
  core::localization::LocalizedString Titles;
  core::localization::LocalizedString Descriptions;
  engine::Vector3 teleportPosition{0, 0, 0};
  engine::Ref<MiniMap> miniMap;

  void Awake() override;
  void OnButtonClick();
  static void Reflect(engine::Reflector<EventDot>& r);
};

class ConfirmWindow : public engine::Behaviour {
  KL_COMPONENT(ConfirmWindow, engine::Behaviour)

 public:
  engine::Ref<engine::Text> titleTMP;
  engine::Ref<engine::Text> descriptionTMP;
  engine::Ref<engine::Button> button;
  engine::Ref<MiniMap> miniMap;

  void Activate(EventDot* eventDot);
  void Disable();
  static void Reflect(engine::Reflector<ConfirmWindow>& r);
};

class MiniMap : public engine::Behaviour {
  KL_COMPONENT(MiniMap, engine::Behaviour)

 public:
  engine::Ref<ConfirmWindow> confirmWindow;
  engine::Ref<TapToGo> player;

  void Awake() override;
  void OnButtonClick(EventDot* eventDot);
  void Teleport(EventDot* eventDot);
  // The map's close button: the lock is cleared and the window goes.
  void Close();
  static void Reflect(engine::Reflector<MiniMap>& r);
};

// An on-screen arrow from the camera rig towards a destination, hidden within 15 units.
class Compas : public engine::Behaviour {
  KL_COMPONENT(Compas, engine::Behaviour)

 public:
  static constexpr float kNearDistance = 15;
  engine::Vector3 Destination{0, 0, 0};
  engine::Ref<engine::Transform> camera;
  engine::Quaternion rotation{1, 0, 0, 0};
  engine::Vector3 relativePos{0, 0, 0};
  engine::Ref<engine::Image> image;

  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<Compas>& r);
};

// Names the world's main canvases for whoever needs them.
class Canvases3dWorldManager : public engine::Behaviour {
  KL_COMPONENT(Canvases3dWorldManager, engine::Behaviour)

 public:
  static engine::Ref<Canvases3dWorldManager>& Instance();
  engine::Ref<engine::GameObject> Main;
  engine::Ref<engine::GameObject> LauncherCanvas;
  engine::Ref<engine::GameObject> Dialog;
  engine::Ref<engine::Text> NameOfCharacter;
  // The grade view and the lesson launcher of a launcher embedded in the world, when it has one.
  engine::Ref<app::launcher::GradeView> mainGrade;
  engine::Ref<app::launcher::LauncherV2> LauncherV2;
  void Awake() override { Instance() = this; }
  static void Reflect(engine::Reflector<Canvases3dWorldManager>& r);
};

}  // namespace world::input_camera
