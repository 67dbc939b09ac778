/*
 * Forwards 2D collision enter and exit messages to two independently stored actions, passing on
 * the collision it receives. An event whose action is unset is ignored.
 */
#pragma once
// 2D collision callbacks set by code.
#include <functional>

#include "engine/core/component.h"
#include "engine/physics/collision_listener_2d.h"

namespace frameworks::utility {

class Collidable : public engine::Component, public engine::ICollisionListener2D {
  KL_COMPONENT(Collidable, engine::Component)

 public:
  using Action = std::function<void(const engine::Collision2D&)>;

  // Replaces the earlier action rather than adding to it; an empty action turns the forwarding of
  // enter events off.
  void SetOnCollisionEnter(Action action) { _onCollisionEnter = std::move(action); }
  void SetOnCollisionExit(Action action) { _onCollisionExit = std::move(action); }

  void OnCollisionEnter2D(const engine::Collision2D& collision) override {
    if (_onCollisionEnter) _onCollisionEnter(collision);
  }
  void OnCollisionExit2D(const engine::Collision2D& collision) override {
    if (_onCollisionExit) _onCollisionExit(collision);
  }

  static void Reflect(engine::Reflector<Collidable>& /*r*/) {}

 private:
  Action _onCollisionEnter;
  Action _onCollisionExit;
};

}  // namespace frameworks::utility
