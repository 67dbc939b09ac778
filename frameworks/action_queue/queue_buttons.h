#pragma once
// Scene buttons that set, restart, skip through or close the current action queue. Each binds
// its press on its first frame to the button on its own object.
#include "engine/core/component.h"
#include "frameworks/action_queue/sa_queue.h"

namespace frameworks::action_queue {

class QueueButton : public engine::Behaviour {
  KL_COMPONENT(QueueButton, engine::Behaviour)

 public:
  void Start() override;
  static void Reflect(engine::Reflector<QueueButton>&) {}

 protected:
  virtual void OnPress() = 0;
};

class QueueSetter : public QueueButton {
  KL_COMPONENT(QueueSetter, QueueButton)

 public:
  engine::Ref<SAQueue> _queue;
  // The queue is a data asset and outlives the scene: when the scene that set it goes, its run
  // ends with it instead of logging on under the next scene.
  void OnDestroy() override;
  static void Reflect(engine::Reflector<QueueSetter>& r);

 protected:
  void OnPress() override { QueueLauncher::SetThisQueue(_queue.get()); }
};

class ButtonRestart : public QueueButton {
  KL_COMPONENT(ButtonRestart, QueueButton)

 public:
  static void Reflect(engine::Reflector<ButtonRestart>&) {}

 protected:
  void OnPress() override { QueueLauncher::ActivateQueue(); }
};

class ButtonNext : public QueueButton {
  KL_COMPONENT(ButtonNext, QueueButton)

 public:
  static void Reflect(engine::Reflector<ButtonNext>&) {}

 protected:
  void OnPress() override { QueueLauncher::CancelAction(); }
};

class ButtonStart : public QueueButton {
  KL_COMPONENT(ButtonStart, QueueButton)

 public:
  static void Reflect(engine::Reflector<ButtonStart>&) {}

 protected:
  void OnPress() override { QueueLauncher::CancelAction(); }
};

class ButtonClose : public QueueButton {
  KL_COMPONENT(ButtonClose, QueueButton)

 public:
  static void Reflect(engine::Reflector<ButtonClose>&) {}

 protected:
  void OnPress() override { QueueLauncher::CancelQueue(); }
};

}  // namespace frameworks::action_queue
