/*
 * Connects scene buttons to QueueLauncher: Start subscribes to the Button on the same object, and
 * a press runs the subclass's OnPress.
 */
#include "frameworks/action_queue/queue_buttons.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"

namespace frameworks::action_queue {

KL_REGISTER(QueueSetter)
KL_REGISTER(ButtonRestart)
KL_REGISTER(ButtonNext)
KL_REGISTER(ButtonStart)
KL_REGISTER(ButtonClose)

void QueueButton::Start() {
  auto* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Info("Object must contain Button component");
    return;
  }
  // The listener holds a handle because it can outlast this component on the button.
  engine::Ref<QueueButton> self(this);
  button->onClick.AddListener([self] {
    if (self) self->OnPress();
  });
}

void QueueSetter::OnDestroy() {
  // A queue that another setter has since made current keeps running.
  if (_queue && QueueLauncher::Current() == _queue.get()) QueueLauncher::CancelQueue();
}

void QueueSetter::Reflect(engine::Reflector<QueueSetter>& r) { r.Field("_queue", &QueueSetter::_queue); }

}  // namespace frameworks::action_queue
