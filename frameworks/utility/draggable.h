#pragma once
// Free dragging of a 2D piece, and dragging that flies the piece back on release.
#include "engine/content/serialize.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/events/mouse_messages.h"

namespace frameworks::utility {

class Draggable : public engine::Component, public engine::IMouseMessages {
  KL_COMPONENT(Draggable, engine::Component)

 public:
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  static void Reflect(engine::Reflector<Draggable>& /*r*/) {}

 protected:
  // The pointer in world space through the main camera; false (logged) without one.
  static bool PointerWorld(engine::Vector3& out);
  engine::Vector3 _previouMousePos{0, 0, 0};
};

class DraggableReturn : public Draggable {
  KL_COMPONENT(DraggableReturn, Draggable)

 public:
  float returnSpeed = 2.8f;

  void Start() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  // Switches the fly-back on release on or off.
  void GoingBack(bool value) { _goBack = value; }
  bool goBack() const { return _goBack; }
  engine::Vector3 startPosition() const { return _startPosition; }

  static void Reflect(engine::Reflector<DraggableReturn>& r);

 private:
  static engine::Task<void> Return(engine::Ref<DraggableReturn> self);
  engine::Vector3 _startPosition{0, 0, 0};
  bool _goBack = false;
};

}  // namespace frameworks::utility
