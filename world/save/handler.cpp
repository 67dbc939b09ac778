/*
 * Takes a released tap from the touch reader through UI, camera and ground tests to the walker,
 * then shows the outcome with the marker. Awake and Start give the save code its ways to place the
 * player and the camera before Start begins the load. The talk lock, its pending count and the
 * button list are static, so they are shared and outlast a single Handler; OnRelease, Save and
 * LateUpdate all obey the lock.
 */
#include "world/save/handler.h"

#include <utility>

#include <glm/geometric.hpp>

#include "engine/async/awaitables.h"
#include "engine/content/serialize.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/while_alive.h"
#include "engine/input/input.h"
#include "engine/physics/physics_3d.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_raycaster.h"
#include "world/input_camera/projectionist.h"
#include "world/save/saven_load.h"

namespace world::save {

KL_REGISTER(Handler)

namespace {

std::vector<engine::Ref<engine::GameObject>>& Buttons() {
  static auto* buttons = new std::vector<engine::Ref<engine::GameObject>>;  // never destroyed: holds handles
  return *buttons;
}

const bool kResetRegistered = (engine::Runtime::AddResetHook([] { Handler::Reset(); }), true);

// The procedure uses only its parameters after the wait.
engine::Task<void> ApplyTalkNextFrame(bool nowTalking, bool* flag, int* pending) {
  co_await engine::NextFrame();
  *flag = nowTalking;
  // Reset may have set the count to zero while this call was waiting; the test keeps it from going
  // negative.
  if (*pending > 0) --*pending;
}

engine::Task<void> HideLater(engine::Ref<engine::GameObject> marker, engine::CancellationToken token) {
  co_await engine::WaitForSeconds(Handler::kFailedMarkerSeconds);
  // A newer tap may have taken the marker over during the wait, and it cancels this token first.
  if (token.IsCancellationRequested()) co_return;
  if (engine::GameObject* m = marker.get()) m->SetActive(false);
}

// A failed load or save is logged by the save files; play goes on.
engine::Task<void> LoadPlace() {
  try {
    // Awaited inside the try, so that an exception from the load arrives here and not in the
    // forgotten task.
    co_await SavenLoad::LoadData();
  } catch (const std::exception& e) {
    engine::Log::Errorf("The world's saved place was not loaded: {}", e.what());
  }
}

}  // namespace

// The request and the count are noted before the wait begins, so lockRequested is right at once.
// Talk(true) then Talk(false) in one frame leaves two pending and the last request false, although
// inTalk still shows the old lock.
void Handler::Talk(bool nowTalking) {
  lastRequested_ = nowTalking;
  ++pendingTalks_;
  ApplyTalkNextFrame(nowTalking, &inTalk_, &pendingTalks_).Forget();
}

void Handler::AddButton(engine::GameObject* button) { Buttons().emplace_back(button); }

const std::vector<engine::Ref<engine::GameObject>>& Handler::StartTalkButtons() { return Buttons(); }

void Handler::Reflect(engine::Reflector<Handler>& r) {
  r.Field("point", &Handler::point).Field("DisableSavenLoad", &Handler::DisableSavenLoad);
}

void Handler::Awake() {
  // Buttons of an earlier scene go here, and so does any button added before this Handler wakes.
  Buttons().clear();
  player = engine::GameObject::FindWithTag(SavenLoad::kPlayerTag);
  if (engine::GameObject* p = player.get()) {
    tapper = p->GetComponent<input_camera::TapToGo>();
    // A loaded place is given to the player as a jump with its agent off.
    SavenLoad::SetPlayerWarp([](engine::GameObject& who, const engine::Vector3& at) {
      // A player without the walker component is simply moved.
      if (auto* walker = who.GetComponent<input_camera::TapToGo>()) {
        walker->positions = at;
        walker->Skipper();
      } else {
        who.transform()->setPosition(at);
      }
    });
  }
  if (engine::GameObject* m = point.get()) {
    m->SetActive(false);
    newColor = m->GetComponent<input_camera::pointcontroller>();
  }
}

// The id is kept because OnDisable can remove the subscription only by it.
void Handler::OnEnable() { upId_ = input_camera::TouchReader::Up().Add(engine::WhileAlive(this, &Handler::OnRelease)); }

void Handler::OnDisable() { input_camera::TouchReader::Up().Remove(upId_); }

void Handler::Start() {
  if (input_camera::Projectionist* rig = input_camera::Projectionist::Instance().get()) {
    // The load places the camera a frame after it starts, when the rig may be gone, so the
    // callback holds a handle and tests it on each call.
    SavenLoad::SetCameraRig(rig->transform(), [r = engine::Ref<input_camera::Projectionist>(rig)](
                                                  const engine::Vector3& at, const engine::Quaternion& q) {
      if (r) {
        r->SetWorldPosition(at);
        r->SetWorldRotation(q);
      }
    });
  }
  // Comes last: the load reads the player and camera callbacks, which must be set by then.
  if (!DisableSavenLoad) LoadPlace().Forget();
}

void Handler::OnRelease(const input_camera::InputData& d) {
  // The flag is cleared as it is read, so it swallows exactly one release, and does so before any
  // other test can return and leave it set for the next tap.
  if (std::exchange(releaseTaken_, false)) return;
  input_camera::TapToGo* walker = tapper.get();
  if (inTalk_ || walker == nullptr || !walker->isActiveAndEnabled()) return;
  // A tap let go on a window or a button is the UI's, its background too: nothing behind it walks.
  if (!engine::UiRaycaster::RaycastAll({d.UpPosition.x, d.UpPosition.y}).empty()) return;
  // While a room or a talk is framed the focus camera shows the world, and taps go through it.
  engine::Camera* cam = engine::Camera::main();
  if (cam == nullptr)
    if (input_camera::Projectionist* rig = input_camera::Projectionist::Instance().get())
      if (engine::Camera* focus = rig->FocusCamera.get(); focus && focus->isActiveAndEnabled()) cam = focus;
  if (cam == nullptr) return;
  ray = cam->ScreenPointToRay(d.UpPosition);
  // A dragging finger lifted while several touches are counted is not taken as a tap to walk.
  if (d.wasDrag && engine::Input::touchCount() > 1) return;
  // Hidden before the ray is cast, so a tap that hits nothing leaves no old marker behind.
  if (engine::GameObject* m = point.get()) m->SetActive(false);
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit)) return;
  const int layer = hit.collider->gameObject()->layer();
  if (layer == kUiLayer) return;
  // On the not-walkable layer GoToPoint is not even called, so the player keeps to the present
  // path and the marker turns red.
  const bool walked = layer != kNotWalkableLayer && walker->GoToPoint(hit.point);
  ShowMarker(hit.point, walked);
}

void Handler::ShowMarker(engine::Vector3 at, bool walked) {
  engine::GameObject* m = point.get();
  if (m == nullptr) return;
  // Without this, a red marker's two seconds could run out under the next marker: a second tap at
  // 1.5 seconds would lose its marker half a second later.
  if (hideMarker_) hideMarker_->Cancel();
  hideMarker_.reset();
  if (input_camera::pointcontroller* c = newColor.get())
    c->spriteRendererColor = walked ? engine::Color::green() : engine::Color::red();
  // Lifted off the surface hit: ground at height 1.0 puts the marker at 1.3.
  m->transform()->setPosition(at + engine::Vector3(0, kMarkerLift, 0));
  m->SetActive(true);
  if (!walked) {
    hideMarker_ = std::make_unique<engine::CancellationSource>();
    HideLater(point, hideMarker_->Token()).Forget();
  }
}

void Handler::Save() {
  // A pause or quit during a talk writes nothing, and the file keeps the place saved before it.
  if (DisableSavenLoad || inTalk_) return;
  // The save writes before it first waits, so it is done when this returns.
  engine::Task<bool> t = SavenLoad::SaveData();
  // Nobody awaits this task, so a failure has to be taken out of it here to be logged.
  if (t.IsFaulted()) {
    try {
      std::rethrow_exception(t.Exception());
    } catch (const std::exception& e) {
      engine::Log::Errorf("The world was not saved: {}", e.what());
    }
  }
}

void Handler::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void Handler::OnApplicationQuit() { Save(); }

void Handler::LateUpdate() {
  // Looked up again when the player was missing at wake or has been destroyed since.
  if (!player) player = engine::GameObject::FindWithTag(SavenLoad::kPlayerTag);
  engine::GameObject* p = player.get();
  if (p == nullptr) return;
  if (inTalk_) {
    if (engine::GameObject* marker = point.get()) marker->SetActive(false);
    for (const auto& b : Buttons())
      if (engine::GameObject* g = b.get()) g->SetActive(false);
    return;
  }
  const engine::Vector3 at = p->transform()->position();
  for (const auto& b : Buttons()) {
    engine::GameObject* g = b.get();
    if (g == nullptr) continue;
    // The range is strict: at 9.9 units the button shows, at exactly 10 it does not.
    const bool near = glm::distance(g->transform()->position(), at) < kTalkButtonRange;
    if (g->activeSelf() != near) g->SetActive(near);
  }
}

// Clears only the static state; the objects a Handler refers to are left as they are.
void Handler::Reset() {
  inTalk_ = false;
  pendingTalks_ = 0;
  lastRequested_ = false;
  releaseTaken_ = false;
  Buttons().clear();
}

}  // namespace world::save
