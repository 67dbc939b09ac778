#pragma once
// Content-bound calls for the pointer's press, release and drag on an object (a slider's
// press and release, say), beside whatever the object's own controls do with them.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/events/event_handlers.h"

namespace engine {

class EventTrigger : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
  KL_COMPONENT(EventTrigger, Behaviour)

 public:
  Event<> pointerDown;
  Event<> pointerUp;
  Event<> drag;

  void OnPointerDown(const PointerEventData&) override { Fire(pointerDown); }
  void OnPointerUp(const PointerEventData&) override { Fire(pointerUp); }
  void OnDrag(const PointerEventData&) override { Fire(drag); }

  static void Reflect(Reflector<EventTrigger>& r) {
    r.Field("pointerDown", &EventTrigger::pointerDown)
        .Field("pointerUp", &EventTrigger::pointerUp)
        .Field("drag", &EventTrigger::drag);
  }

 private:
  // A copy: a call may destroy this object and the event with it.
  static void Fire(const Event<>& e) {
    Event<> copy = e;
    copy.Invoke();
  }
};

}  // namespace engine
