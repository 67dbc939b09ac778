#pragma once
// A draggable shape or the slot it fits: shapes and slots that fit share an id. A moving shape
// (role 1) remembers the box it touches; slots and placed shapes (role 0) ignore contacts.
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/collision_listener_2d.h"

namespace games::scene::jigsaw {

class ShapeController : public engine::Behaviour, public engine::ICollisionListener2D {
  KL_COMPONENT(ShapeController, engine::Behaviour)

 public:
  int _ID = 0;
  int role = 1;  // 1 a movable shape, 0 a slot or a placed shape
  engine::Ref<engine::GameObject> contacted;

  int ID() const { return _ID; }
  void disableTrigger();
  void enableTrigger();
  // The sprite's sorting order (the layer stays).
  void SetSortingLayer(int layer);
  void SetScale(float scale);

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

  static void Reflect(engine::Reflector<ShapeController>& r);

 private:
  void SetCollidersEnabled(bool value);

  // Every box still overlapped, in the order entered: leaving one box while still over another
  // (a tray shape crossed on the way to the slot) keeps the other as the contact.
  std::vector<engine::Ref<engine::GameObject>> touching_;
};

}  // namespace games::scene::jigsaw
