#pragma once
// The check and reset buttons of a tap-to-collect task: they appear 2 s after they are made,
// grey a little under the pointer, and call their task when pressed.
#include <optional>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"
#include "frameworks/utility/animate.h"

namespace games::tasks {

class TaskCollect;

class CollectButton : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(CollectButton, engine::Behaviour)

 public:
  engine::Ref<TaskCollect> CollectTask;
  bool _mouseEnter = false;

  void Awake() override;
  void OnMouseEnter() override;
  void OnMouseExit() override;
  void OnMouseDown() override;
  void OnMouseUp() override;

  static void Reflect(engine::Reflector<CollectButton>& r);

 protected:
  virtual void Press(TaskCollect& task) = 0;

 private:
  std::optional<frameworks::utility::Animate> _anim;
};

class CollectCheck : public CollectButton {
  KL_COMPONENT(CollectCheck, CollectButton)
 public:
  static void Reflect(engine::Reflector<CollectCheck>&) {}

 protected:
  void Press(TaskCollect& task) override;
};

class CollectReset : public CollectButton {
  KL_COMPONENT(CollectReset, CollectButton)
 public:
  static void Reflect(engine::Reflector<CollectReset>&) {}

 protected:
  void Press(TaskCollect& task) override;
};

}  // namespace games::tasks
