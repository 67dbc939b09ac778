#pragma once
// The world's input lock and its talk buttons. Handler::Talk sets the lock one frame after the
// call; while it is set the talk buttons and the goal marker stay hidden, otherwise each talk
// button is shown only while the player is closer than 10 units to it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace world::save {

class Handler : public engine::Behaviour {
  KL_COMPONENT(Handler, engine::Behaviour)

 public:
  static constexpr float kTalkButtonRange = 10;

  // Starts a procedure and returns at once: one frame later the lock becomes `nowTalking`.
  // Calls of one frame apply on the next in the order made, so the last one wins.
  static void Talk(bool nowTalking);
  static bool inTalk() { return inTalk_; }
  // Registers a talk button; the list is emptied whenever a Handler wakes.
  static void AddButton(engine::GameObject* button);
  static const std::vector<engine::Ref<engine::GameObject>>& StartTalkButtons();

  engine::Ref<engine::GameObject> player;  // the object tagged "Person", found on wake
  engine::Ref<engine::GameObject> point;   // the goal marker (content-set)

  void Awake() override;
  void LateUpdate() override;
  static void Reflect(engine::Reflector<Handler>& r);

  static void Reset();  // lock clear and no buttons, as at start-up

 private:
  static inline bool inTalk_ = false;
};

}  // namespace world::save
