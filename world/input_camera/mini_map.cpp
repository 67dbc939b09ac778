/*
 * Runs the map from a chosen point to the teleport, and turns a compass arrow towards a
 * destination. A point's click goes through its parent map to the confirm window, which fills in
 * the texts and wires its button for that point; confirming comes back to the map, which moves the
 * player and removes itself. Opening the map takes the world lock, so a way of closing it has to
 * release the lock again. The compass works apart from this and needs just the camera rig's pose.
 */
#include "world/input_camera/mini_map.h"

#include <cmath>

#include "app/launcher/grade_view.h"
#include "app/launcher/launcher_v2.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "world/input_camera/projectionist.h"
#include "engine/core/while_alive.h"
#include "world/input_camera/world_lock.h"

namespace world::input_camera {

KL_REGISTER(EventDot)
KL_REGISTER(ConfirmWindow)
KL_REGISTER(MiniMap)
KL_REGISTER(Compas)
KL_REGISTER(Canvases3dWorldManager)

namespace {
const bool kResetRegistered = (engine::Runtime::AddResetHook([] { Canvases3dWorldManager::Instance() = nullptr; }), true);
using core::localization::LocalizedStringExtensions::GetCurrentLocaleValue;
}  // namespace

void EventDot::Reflect(engine::Reflector<EventDot>& r) {
  r.Field("Titles", &EventDot::Titles)
      .Field("Descriptions", &EventDot::Descriptions)
      .Field("teleportPosition", &EventDot::teleportPosition)
      .Method("OnButtonClick", &EventDot::OnButtonClick);
}

void EventDot::Awake() { miniMap = gameObject()->GetComponentInParent<MiniMap>(true); }

void EventDot::OnButtonClick() {
  if (MiniMap* m = miniMap.get()) m->OnButtonClick(this);
}

void ConfirmWindow::Reflect(engine::Reflector<ConfirmWindow>& r) {
  r.Field("titleTMP", &ConfirmWindow::titleTMP)
      .Field("descriptionTMP", &ConfirmWindow::descriptionTMP)
      .Field("button", &ConfirmWindow::button)
      .Field("miniMap", &ConfirmWindow::miniMap)
      .Method("Disable", &ConfirmWindow::Disable);
}

void ConfirmWindow::Activate(EventDot* eventDot) {
  if (eventDot == nullptr) return;
  gameObject()->SetActive(true);
  if (engine::Text* t = titleTMP.get()) t->setText(GetCurrentLocaleValue(eventDot->Titles));
  if (engine::Text* t = descriptionTMP.get()) t->setText(GetCurrentLocaleValue(eventDot->Descriptions));
  engine::Button* b = button.get();
  if (b == nullptr) return;
  // The button is reused from point to point: without this, a confirm would also teleport to the
  // points opened before.
  b->onClick.RemoveAllListeners();
  // This listener releases the world lock on a confirm; MiniMap::Teleport does not do it.
  b->onClick.AddListener(engine::WhileAlive(this, &ConfirmWindow::Disable));
  engine::Ref<MiniMap> map = miniMap;
  engine::Ref<EventDot> dot = eventDot;
  // Holds handles rather than raw pointers, so a click after the map or the point is gone does
  // nothing.
  b->onClick.AddListener([map, dot] {
    if (map && dot) map->Teleport(dot.get());
  });
}

void ConfirmWindow::Disable() {
  WorldLock::Talk(false);
  gameObject()->SetActive(false);
}

void MiniMap::Reflect(engine::Reflector<MiniMap>& r) {
  r.Field("confirmWindow", &MiniMap::confirmWindow).Method("Close", &MiniMap::Close);
}

void MiniMap::Awake() {
  // Has to run before the lock is taken: Disable releases the lock, so the other order would leave
  // the world unlocked under an open map.
  if (ConfirmWindow* c = confirmWindow.get()) c->Disable();
  WorldLock::Talk(true);
  player = TapToGo::Instance();
}

void MiniMap::OnButtonClick(EventDot* eventDot) {
  if (ConfirmWindow* c = confirmWindow.get()) c->Activate(eventDot);
}

void MiniMap::Teleport(EventDot* eventDot) {
  if (TapToGo* p = player.get()) p->Teleport(eventDot->teleportPosition);
  // The parent goes, and the map with it; a map without a parent is not destroyed.
  if (engine::GameObject* parent = gameObject()->parent()) engine::Destroy(parent);
}

void MiniMap::Close() {
  WorldLock::Talk(false);
  if (engine::GameObject* parent = gameObject()->parent()) engine::Destroy(parent);
}

void Compas::Start() {
  if (Projectionist* p = Projectionist::Instance().get()) camera = p->transform();
  image = gameObject()->GetComponent<engine::Image>();
}

void Compas::Update() {
  engine::Transform* rig = camera.get();
  engine::Image* img = image.get();
  if (rig == nullptr || img == nullptr) return;
  // The height difference counts too, so a destination far above or below is not near.
  relativePos = Destination - rig->position();
  if (glm::length(relativePos) < kNearDistance) {
    img->setEnabled(false);
    return;
  }
  img->setEnabled(true);
  // Look rotation about the vertical: yaw of the direction, in the engine's +Z-forward frame.
  const float bearing = std::atan2(relativePos.x, relativePos.z) * engine::kRad2Deg;
  rotation = engine::EulerToQuaternion({0, bearing, 0});
  const engine::Vector3 e = transform()->eulerAngles();
  const float rotationY = engine::QuaternionToEuler(rotation).y;
  // Works out to rig yaw minus bearing minus 90 about Z, so facing the destination gives -90
  // whatever the heading. With rig yaw 0 and bearing 90 it gives -180. The X and Y angles are
  // kept.
  transform()->setRotation(engine::EulerToQuaternion({e.x, e.y, -rotationY - (90 - rig->eulerAngles().y)}));
}

engine::Ref<Canvases3dWorldManager>& Canvases3dWorldManager::Instance() {
  static auto* instance = new engine::Ref<Canvases3dWorldManager>;  // never destroyed: a handle
  return *instance;
}

void Canvases3dWorldManager::Reflect(engine::Reflector<Canvases3dWorldManager>& r) {
  r.Field("Main", &Canvases3dWorldManager::Main)
      .Field("LauncherCanvas", &Canvases3dWorldManager::LauncherCanvas)
      .Field("Dialog", &Canvases3dWorldManager::Dialog)
      .Field("NameOfCharacter", &Canvases3dWorldManager::NameOfCharacter)
      .Field("mainGrade", &Canvases3dWorldManager::mainGrade)
      .Field("LauncherV2", &Canvases3dWorldManager::LauncherV2);
}

void Compas::Reflect(engine::Reflector<Compas>& r) { r.Field("Destination", &Compas::Destination); }

}  // namespace world::input_camera
