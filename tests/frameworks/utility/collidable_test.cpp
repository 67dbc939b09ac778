/*
 * Drops a ball onto a floor that has no rigidbody and checks that the floor's Collidable calls its
 * end action when the ball is lifted away and its begin action when it lands again.
 */
#include "frameworks/utility/collidable.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/physics/colliders_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/time/time.h"

using namespace engine;
using frameworks::utility::Collidable;

namespace {

TEST(CollidableTest, CallsTheBeginAndEndActionsOfA2DCollision) {
  HeadlessHost host;
  Time::setFixedDeltaTime(0.02);
  GameObject* floor = GameObject::Create("Floor");
  floor->AddComponent<BoxCollider2D>()->setSize({10, 1});
  auto* c = floor->AddComponent<Collidable>();
  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->setPosition({0, 2, 0});
  ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<BoxCollider2D>()->setSize({1, 1});
  host.StepSeconds(2);  // no actions set: nothing to call, nothing breaks
  int enters = 0;
  int exits = 0;
  Collider2D* other = nullptr;
  c->SetOnCollisionEnter([&](const Collision2D& col) {
    ++enters;
    other = col.collider;
  });
  c->SetOnCollisionExit([&](const Collision2D&) { ++exits; });
  // The ball already rests on the floor, so lifting it out ends that contact: one exit, and no
  // enter until it falls back.
  ball->transform()->setPosition({0, 5, 0});
  host.StepSeconds(0.1);
  EXPECT_EQ(exits, 1);
  host.StepSeconds(3);
  EXPECT_EQ(enters, 1);
  // The collision handed to the floor's action names the other side's collider, not the floor's
  // own.
  EXPECT_EQ(other, ball->GetComponent<BoxCollider2D>());
}

}  // namespace
