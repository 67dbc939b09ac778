/*
 * Checks how Ref handles behave when objects die, and how copies and parent changes treat
 * references and placement. Each test builds its objects in code on a fresh HeadlessHost, with no
 * content files, then compares pointers, positions and angles.
 */
#include <gtest/gtest.h>

#include "engine/content/instantiate.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "recorder.h"

using namespace engine;
using testing_support::Recorder;

namespace {

class Handles : public ::testing::Test {
 protected:
  HeadlessHost host;
};

TEST_F(Handles, StaleHandlesTestFalseAndThrowOnUse) {
  GameObject* g = GameObject::Create("A");
  auto* r = g->AddComponent<Recorder>();
  Ref<GameObject> go(g);
  Ref<Recorder> comp(r);
  static Ref<Recorder> singleton;  // statics are never cleared by the engine
  singleton = r;
  DestroyImmediate(g);
  EXPECT_FALSE(go);
  EXPECT_FALSE(comp);
  EXPECT_FALSE(singleton);
  EXPECT_TRUE(comp == nullptr);
  EXPECT_TRUE(comp.WasDestroyed());
  // Using a dead handle throws instead of reaching freed memory.
  EXPECT_THROW(comp->Hello(), MissingReferenceError);
  // A new object reusing the slot does not revive old handles.
  GameObject* fresh = GameObject::Create("B");
  EXPECT_FALSE(go);
  EXPECT_NE(go.get(), fresh);
  // The static outlives this test and its host, so it is emptied before both go away.
  singleton.reset();
}

TEST_F(Handles, DestroyingAComponentLeavesTheObject) {
  GameObject* g = GameObject::Create("A");
  Ref<Recorder> r(g->AddComponent<Recorder>());
  Destroy(r.get());
  // Destroy only marks the component. The handle stays valid until the frame ends, while
  // GetComponent already leaves it out.
  EXPECT_TRUE(r);
  EXPECT_EQ(g->GetComponent<Recorder>(), nullptr) << "pending destruction hides it from queries";
  host.Step();
  EXPECT_FALSE(r);
  EXPECT_TRUE(Ref<GameObject>(g));
}

TEST_F(Handles, InstantiateRemapsInsideReferencesAndKeepsOutsideOnes) {
  GameObject* outside = GameObject::Create("Outside");
  auto tmpl = GameObject::CreateDetached("T");
  auto* rootRec = tmpl->AddComponent<Recorder>();
  auto child = GameObject::CreateDetached("Child");
  auto* childRec = child->AddComponent<Recorder>();
  GameObject* childRaw = GameObject::Attach(std::move(child), tmpl.get());
  // Two references point into the template's tree and one points outside it, so the copy has to
  // treat them differently.
  rootRec->other = childRaw;
  rootRec->peer = childRec;
  childRec->other = outside;
  rootRec->label = "changed in memory";
  tmpl->transform()->setLocalPosition({1, 2, 3});

  GameObject* copy = Instantiate(tmpl.get());
  auto* copyRoot = copy->GetComponent<Recorder>();
  GameObject* copyChild = copy->GetChild(0);
  EXPECT_EQ(copyRoot->other.get(), copyChild);
  EXPECT_EQ(copyRoot->peer.get(), copyChild->GetComponent<Recorder>());
  EXPECT_EQ(copyChild->GetComponent<Recorder>()->other.get(), outside);
  EXPECT_EQ(copyRoot->label, "changed in memory");
  EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 3));
  // The component overload returns the copy's matching component.
  Recorder* again = Instantiate(childRec);
  EXPECT_NE(again, childRec);
  // The outside reference is kept here too, although only the child was copied this time.
  EXPECT_EQ(again->other.get(), outside);
}

TEST_F(Handles, InstantiateUnderParentKeepsLocalOrWorldPlacement) {
  GameObject* parent = GameObject::Create("P");
  parent->transform()->setPosition({10, 0, 0});
  GameObject* src = GameObject::Create("S");
  src->transform()->setPosition({1, 0, 0});
  // With false the local position 1 is kept and the parent at 10 adds to it, giving 11. With true
  // the world position 1 is kept, so the local one has to change.
  GameObject* local = Instantiate(src, parent, false);
  GameObject* world = Instantiate(src, parent, true);
  EXPECT_FLOAT_EQ(local->transform()->position().x, 11);
  EXPECT_FLOAT_EQ(world->transform()->position().x, 1);
  GameObject* at = Instantiate(src, Vector3(0, -5, 0), Quaternion(1, 0, 0, 0));
  EXPECT_FLOAT_EQ(at->transform()->position().y, -5);
}

TEST_F(Handles, EulerAnglesReadBackInZeroTo360AndSetParentKeepsWorld) {
  GameObject* g = GameObject::Create("A");
  struct Case {
    Vector3 in, out;
  } cases[] = {{{0, 0, -90}, {0, 0, 270}}, {{30, 45, 60}, {30, 45, 60}}, {{0, 370, 0}, {0, 10, 0}}, {{-10, 0, 0}, {350, 0, 0}}};
  // Angles come back wrapped into one turn: -90 + 360 = 270, 370 - 360 = 10.
  for (const auto& c : cases) {
    g->transform()->setEulerAngles(c.in);
    Vector3 e = g->transform()->eulerAngles();
    EXPECT_NEAR(e.x, c.out.x, 1e-3);
    EXPECT_NEAR(e.y, c.out.y, 1e-3);
    EXPECT_NEAR(e.z, c.out.z, 1e-3);
  }
  GameObject* p = GameObject::Create("P");
  p->transform()->setPosition({5, 5, 0});
  p->transform()->setLocalScale({2, 2, 2});
  g->transform()->setPosition({1, 1, 0});
  g->SetParent(p, true);
  EXPECT_NEAR(g->transform()->position().x, 1, 1e-5);
  // Keeping the world position under a parent at 5 with scale 2 needs a local x of (1 - 5) / 2 =
  // -2.
  EXPECT_NEAR(g->transform()->localPosition().x, -2, 1e-5);
  // Passing false keeps the local value instead, so without a parent -2 becomes the world
  // position.
  g->SetParent(nullptr, false);
  EXPECT_NEAR(g->transform()->position().x, -2, 1e-5);
}

}  // namespace
