#include "world/save/handler.h"

#include <glm/geometric.hpp>

#include "engine/async/awaitables.h"
#include "engine/content/serialize.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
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
engine::Task<void> ApplyTalkNextFrame(bool nowTalking, bool* flag) {
  co_await engine::NextFrame();
  *flag = nowTalking;
}

}  // namespace

void Handler::Talk(bool nowTalking) { ApplyTalkNextFrame(nowTalking, &inTalk_).Forget(); }

void Handler::AddButton(engine::GameObject* button) { Buttons().emplace_back(button); }

const std::vector<engine::Ref<engine::GameObject>>& Handler::StartTalkButtons() { return Buttons(); }

void Handler::Reflect(engine::Reflector<Handler>& r) { r.Field("point", &Handler::point); }

void Handler::Awake() {
  Buttons().clear();
  player = engine::GameObject::FindWithTag(SavenLoad::kPlayerTag);
  if (engine::GameObject* p = point.get()) p->SetActive(false);
}

void Handler::LateUpdate() {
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
    const bool near = glm::distance(g->transform()->position(), at) < kTalkButtonRange;
    if (g->activeSelf() != near) g->SetActive(near);
  }
}

void Handler::Reset() {
  inTalk_ = false;
  Buttons().clear();
}

}  // namespace world::save
