/*
 * Records physics messages so that tests can compare them with an expected list. Enter and exit
 * messages append text to a log in the order they arrive, while the 2D stay messages only raise
 * counters, which keeps the log independent of how many steps ran. The 2D listener writes the
 * other object's name and the 3D one its tag.
 */
#pragma once
// Components recording the physics messages they get, as "enter:Name" etc.
#include <string>
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collider_3d.h"
#include "engine/physics/collision_listener_2d.h"
#include "engine/physics/collision_listener_3d.h"

namespace physics_test {

class Listener2D : public engine::Component, public engine::ICollisionListener2D {
  KL_COMPONENT(Listener2D, engine::Component)
 public:
  std::vector<std::string> log;
  int stays = 0;
  int collisionStays = 0;
  void OnTriggerEnter2D(engine::Collider2D* o) override { log.push_back("enter:" + o->gameObject()->name()); }
  void OnTriggerStay2D(engine::Collider2D*) override { ++stays; }
  void OnTriggerExit2D(engine::Collider2D* o) override { log.push_back("exit:" + o->gameObject()->name()); }
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    log.push_back("hit:" + c.collider->gameObject()->name());
    contacts = c.contacts.size();
  }
  void OnCollisionStay2D(const engine::Collision2D&) override { ++collisionStays; }
  void OnCollisionExit2D(const engine::Collision2D& c) override { log.push_back("unhit:" + c.collider->gameObject()->name()); }
  // Contact count of the latest collision enter; stay and exit leave it unchanged.
  size_t contacts = 0;
};

// Objects that share a tag give identical entries here, so tests need distinct tags to tell them
// apart.
class Listener3D : public engine::Component, public engine::ICollisionListener3D {
  KL_COMPONENT(Listener3D, engine::Component)
 public:
  std::vector<std::string> log;
  void OnTriggerEnter(engine::Collider* o) override { log.push_back("enter:" + o->gameObject()->tag()); }
  void OnTriggerExit(engine::Collider* o) override { log.push_back("exit:" + o->gameObject()->tag()); }
};

}  // namespace physics_test
