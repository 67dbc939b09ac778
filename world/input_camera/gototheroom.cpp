#include "world/input_camera/gototheroom.h"

#include "engine/core/transform.h"
#include "engine/physics/collider_3d.h"
#include "world/input_camera/tap_to_go.h"

namespace world::input_camera {

KL_REGISTER(gototheroom)

void gototheroom::Reflect(engine::Reflector<gototheroom>& r) {
  r.Field("talkRules", &gototheroom::talkRules).Field("pos", &gototheroom::pos).Field("rotate", &gototheroom::rotate);
}

void gototheroom::Awake() { player = engine::GameObject::FindWithTag("Person"); }

void gototheroom::OnTriggerEnter(engine::Collider*) {
  // Walking out of a framed room crosses the entrance again: that is a way out, not a visit.
  if (framed_) return;
  StartRoutine([this] { return Enter(); });
}

engine::Task<void> gototheroom::Enter() {
  // Objects listed after the entrance wake after it: the player may be found only now.
  if (!player) player = engine::GameObject::FindWithTag("Person");
  engine::GameObject* p = player.get();
  engine::GameObject* at = pos.get();
  if (p == nullptr || at == nullptr) co_return;
  TapToGo* walker = p->GetComponent<TapToGo>();
  if (walker == nullptr) co_return;
  engine::Ref<engine::GameObject> face = rotate;
  engine::Ref<TapToGo> w = walker;
  co_await walker->GoToPointandRotate(at->transform()->position(), [w, face] {
    if (w && face) w->RotatetotheAim(face->transform());
  });
  if (Projectionist* cam = Projectionist::Instance().get()) {
    cam->StartTalk(talkRules);
    framed_ = true;
  }
}

void gototheroom::OnTriggerExit(engine::Collider* other) {
  engine::GameObject* p = player.get();
  if (!framed_ || other == nullptr || p == nullptr || other->gameObject()->name() != "Player" ||
      !other->gameObject()->IsChildOf(p))
    return;
  framed_ = false;
  if (Projectionist* cam = Projectionist::Instance().get()) cam->EndTalk();
}

}  // namespace world::input_camera
