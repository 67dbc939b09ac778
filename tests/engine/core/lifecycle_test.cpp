/*
 * Pins down when component hooks run and in which order: on instantiation, activation, frame
 * steps, disabling and destruction. Recorder components write label and hook name to the shared
 * Journal, and their callbacks let a test change the tree in the middle of a hook. A test builds a
 * small tree, clears the journal if the setup wrote to it, triggers one change or Step, and
 * compares the lines exactly.
 */
#include <gtest/gtest.h>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "recorder.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

class Lifecycle : public ::testing::Test {
 protected:
  // The journal is shared between tests, and many of them compare it as a whole.
  void SetUp() override { Journal().clear(); }
  HeadlessHost host;
};

// On an active object Awake and OnEnable run inside AddComponent, before the label is set, and are
// journaled under the default label r. Under an inactive object they wait, so they appear under
// the given label.
Recorder* Add(GameObject* g, const std::string& label) {
  auto* r = g->AddComponent<Recorder>();
  r->label = label;
  return r;
}

// A detached template: building it runs no lifecycle.
std::unique_ptr<GameObject> MakeTemplate(bool active) {
  auto t = GameObject::CreateDetached("T");
  t->SetActive(active);
  t->AddComponent<Recorder>()->label = "root";
  auto child = GameObject::CreateDetached("C");
  child->AddComponent<Recorder>()->label = "child";
  GameObject::Attach(std::move(child), t.get());
  return t;
}

TEST_F(Lifecycle, ActiveTemplateWakesInsideInstantiateAndStartsNextFrame) {
  auto tmpl = MakeTemplate(true);
  EXPECT_TRUE(Journal().empty());
  GameObject* g = Instantiate(tmpl.get());
  // Each component gets Awake and OnEnable as a pair before the next one is woken, with the parent
  // ahead of its child.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  Journal().clear();
  host.Step();
  // Within a frame all waiting Starts run before the first Update, so an Update can rely on what
  // the other component set up in Start.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"root.Start", "child.Start", "root.Update", "child.Update"}));
  EXPECT_TRUE(g->activeInHierarchy());
}

TEST_F(Lifecycle, InactiveTemplateWakesOnFirstActivation) {
  auto tmpl = MakeTemplate(false);
  GameObject* g = Instantiate(tmpl.get());
  // Even a whole frame must not wake the copy while its root is inactive.
  host.Step();
  EXPECT_TRUE(Journal().empty());
  g->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  Journal().clear();
  g->SetActive(false);
  g->SetActive(true);  // no second Awake
  // OnDisable reaches the entire subtree before OnEnable does, and Awake is absent because it runs
  // once in a component's life.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"root.OnDisable", "child.OnDisable", "root.OnEnable", "child.OnEnable"}));
}

TEST_F(Lifecycle, ChildUnderInactiveParentWaitsForTheParent) {
  GameObject* parent = GameObject::Create("P");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("C");
  // The child has no component yet, and its parent is inactive, so the recorder added next stays
  // asleep until the parent is switched on.
  child->SetParent(parent);
  Add(child, "c");
  child->SetActive(true);  // already active self, parent inactive
  EXPECT_TRUE(Journal().empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(Lifecycle, StartRunsAfterEveryAwakeOfTheSameLoad) {
  GameObject* a = GameObject::Create("A");
  auto* first = Add(a, "first");
  Recorder* second = nullptr;
  bool secondAwakeBeforeFirstStart = false;
  // The lambda captures second by reference because it is still null here; it is filled in before
  // the Step that runs Start.
  first->onStart = [&](Recorder*) { secondAwakeBeforeFirstStart = second && second->awoken(); };
  second = Add(GameObject::Create("B"), "second");
  host.Step();
  EXPECT_TRUE(secondAwakeBeforeFirstStart);
}

TEST_F(Lifecycle, DestroyDuringUpdateTakesEffectAtEndOfFrame) {
  GameObject* a = GameObject::Create("A");
  auto* r = Add(a, "a");
  Ref<GameObject> handle(a);
  r->onUpdate = [&](Recorder* self) {
    // Destroy only queues the object, so this Update finishes on a live component; OnDisable and
    // OnDestroy follow at the end of the frame.
    Destroy(self->gameObject());
    EXPECT_TRUE(handle);  // still there until the frame ends
  };
  host.Step();
  EXPECT_FALSE(handle);
  // Awake ran inside AddComponent, before the label was set.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "a.Start", "a.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Lifecycle, AComponentMarkedForDestructionGetsNoFurtherUpdate) {
  struct Case {
    const char* what;
    bool startedBefore;  // a frame ran before the one that destroys it
    std::function<void(Recorder* earlier, Recorder* victim)> arrange;
  };
  // The three ways differ in when the mark is set: earlier in the same update pass, before the
  // frame begins, or in the Start that comes just before the first Update.
  const std::vector<Case> cases = {
      {"destroyed by an earlier component's Update", true,
       [](Recorder* earlier, Recorder* victim) { earlier->onUpdate = [victim](Recorder*) { Destroy(victim); }; }},
      {"destroyed between frames", true, [](Recorder*, Recorder* victim) { Destroy(victim); }},
      {"destroying itself in Start", false,
       [](Recorder*, Recorder* victim) { victim->onStart = [](Recorder* self) { Destroy(self); }; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* g = GameObject::Create("G");
    Recorder* earlier = Add(g, "earlier");
    Recorder* victim = Add(g, "victim");
    if (c.startedBefore) host.Step();
    int updatesInTheLastFrame = 0;
    // Set after the optional first frame, so that the victim's legitimate update there is not
    // counted.
    victim->onUpdate = [&updatesInTheLastFrame](Recorder*) { ++updatesInTheLastFrame; };
    Ref<Recorder> handle(victim);
    c.arrange(earlier, victim);
    host.Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(updatesInTheLastFrame, 0);
    // The neighbour must not lose a turn when the victim drops out: it updates in both frames when
    // there was an earlier one, otherwise once.
    EXPECT_EQ(earlier->updates, c.startedBefore ? 2 : 1);
    DestroyImmediate(g);
  }
}

TEST_F(Lifecycle, DelayedDestroyCountsGameTime) {
  GameObject* a = GameObject::Create("A");
  Ref<GameObject> h(a);
  // The delay is in game seconds: 0.9 passes, five real seconds at scale 0 add nothing, and 0.2
  // more makes 1.1, which is past the limit.
  Destroy(a, 1.0);
  host.StepSeconds(0.9);
  EXPECT_TRUE(h);
  Time::setTimeScale(0);
  host.StepSeconds(5);
  EXPECT_TRUE(h) << "time scale 0 holds the delay";
  // Restoring the scale lets the delay run on.
  Time::setTimeScale(1);
  host.StepSeconds(0.2);
  EXPECT_FALSE(h);
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateAndAddComponentWakesAtOnce) {
  GameObject* a = GameObject::Create("A");
  auto* r = Add(a, "a");
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"})) << "AddComponent wakes at once";
  host.Step();
  r->setEnabled(false);
  // Counting from here separates updates made before the component was disabled from those that
  // would wrongly follow.
  int before = r->updates;
  host.Step(3);
  EXPECT_EQ(r->updates, before);
  r->setEnabled(true);
  host.Step();
  // Exactly one more update shows that the frames missed while disabled are not made up for.
  EXPECT_EQ(r->updates, before + 1);
}

TEST_F(Lifecycle, ExceptionInAHookIsLoggedAndOthersRun) {
  LogCapture log;
  GameObject* a = GameObject::Create("A");
  auto* bad = Add(a, "bad");
  auto* good = Add(GameObject::Create("B"), "good");
  // The throwing component was created first, so the other one's update shows that the frame
  // carried on after the exception.
  bad->onUpdate = [](Recorder*) { throw std::runtime_error("boom"); };
  host.Step();
  EXPECT_TRUE(log.Contains("Exception in Recorder.Update: boom"));
  EXPECT_EQ(good->updates, 1);
}

// One activation pass over P (components p, p2; children A, B, C, each with a recorder) while
// an Awake changes the tree under it: nothing freed is touched, nothing left out is woken, and
// what remains wakes once, in the order it had when the pass began.
TEST_F(Lifecycle, ActivationSurvivesAwakeChangingTheTree) {
  // Raw pointers to one freshly built tree. The cases copy what they need into Ref captures,
  // because these objects may be gone by the time a hook runs.
  struct Tree {
    GameObject* p;
    Recorder *rp, *rp2, *ra, *rb, *rc;
  };
  struct Case {
    const char* what;
    std::function<void(Tree&)> arrange;
    std::vector<std::string> journal;
  };
  // The order for an undisturbed pass: both components of P first, then the children from first to
  // last.
  const std::vector<std::string> all = {"p.Awake", "p.OnEnable", "p2.Awake", "p2.OnEnable", "a.Awake",
                                        "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"};
  // DestroyImmediate runs its hooks on the spot, so p's OnDisable and OnDestroy land between
  // p2.Awake and p2.OnEnable. Where A destroys P, a itself gets OnDestroy but no OnDisable, since
  // it had not been enabled yet. Moving C to the front changes nothing, because the pass keeps the
  // order it began with.
  const std::vector<Case> cases = {
      {"nothing changes", [](Tree&) {}, all},
      {"A destroys its sibling B",
       [](Tree& t) { t.ra->onAwake = [b = Ref<GameObject>(t.rb->gameObject())](Recorder*) { DestroyImmediate(b.get()); }; },
       {"p.Awake", "p.OnEnable", "p2.Awake", "p2.OnEnable", "a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable"}},
      {"A moves C first among the siblings",
       [](Tree& t) { t.ra->onAwake = [c = Ref<GameObject>(t.rc->gameObject())](Recorder*) { c->SetAsFirstSibling(); }; },
       all},
      {"A takes C as its child",
       [](Tree& t) {
         // A is already active when it adopts C, so C wakes inside SetParent, between a.Awake and
         // a.OnEnable, and the pass must not wake it again later.
         t.ra->onAwake = [c = Ref<GameObject>(t.rc->gameObject())](Recorder* self) { c->SetParent(self->gameObject()); };
       },
       {"p.Awake", "p.OnEnable", "p2.Awake", "p2.OnEnable", "a.Awake", "c.Awake", "c.OnEnable", "a.OnEnable", "b.Awake",
        "b.OnEnable"}},
      {"p destroys the next component, p2",
       [](Tree& t) { t.rp->onAwake = [p2 = Ref<Recorder>(t.rp2)](Recorder*) { DestroyImmediate(p2.get()); }; },
       {"p.Awake", "p.OnEnable", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}},
      {"p2 destroys the earlier component, p",
       [](Tree& t) { t.rp2->onAwake = [p = Ref<Recorder>(t.rp)](Recorder*) { DestroyImmediate(p.get()); }; },
       {"p.Awake", "p.OnEnable", "p2.Awake", "p.OnDisable", "p.OnDestroy", "p2.OnEnable", "a.Awake", "a.OnEnable", "b.Awake",
        "b.OnEnable", "c.Awake", "c.OnEnable"}},
      {"p adds a component and destroys a child",
       [](Tree& t) {
         t.rp->onAwake = [b = Ref<GameObject>(t.rb->gameObject())](Recorder* self) {
           // The new component wakes before its label is assigned and is not visited a second time
           // by the running pass.
           self->gameObject()->AddComponent<Recorder>()->label = "added";  // wakes inside AddComponent, as "r"
           DestroyImmediate(b.get());
         };
       },
       {"p.Awake", "r.Awake", "r.OnEnable", "p.OnEnable", "p2.Awake", "p2.OnEnable", "a.Awake", "a.OnEnable", "c.Awake",
        "c.OnEnable"}},
      {"A destroys P, the object being activated",
       [](Tree& t) { t.ra->onAwake = [p = Ref<GameObject>(t.p)](Recorder*) { DestroyImmediate(p.get()); }; },
       {"p.Awake", "p.OnEnable", "p2.Awake", "p2.OnEnable", "a.Awake", "p.OnDisable", "p2.OnDisable", "p.OnDestroy",
        "p2.OnDestroy", "a.OnDestroy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tree t{};
    t.p = GameObject::Create("P");
    // Switched off before anything is added, so that no hook runs during the setup and the
    // SetActive below starts a single pass over the whole tree.
    t.p->SetActive(false);
    t.rp = Add(t.p, "p");
    t.rp2 = Add(t.p, "p2");
    // Pointers to the Tree's fields let one loop create the three children and store their
    // recorders.
    Recorder** slots[] = {&t.ra, &t.rb, &t.rc};
    const char* labels[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
      GameObject* child = GameObject::Create(labels[i]);
      child->SetParent(t.p);
      *slots[i] = Add(child, labels[i]);
    }
    // One case destroys P during the pass, so only a handle can tell afterwards whether it still
    // needs destroying.
    Ref<GameObject> p(t.p);
    c.arrange(t);
    Journal().clear();
    t.p->SetActive(true);
    EXPECT_EQ(Journal(), c.journal);
    if (p) DestroyImmediate(p.get());
    // Runs a frame after the tree is gone, so nothing left over from this case, such as a waiting
    // Start, carries into the next.
    host.Step();
  }
}

TEST_F(Lifecycle, QueriesFollowHierarchyOrder) {
  GameObject* root = GameObject::Create("root");
  GameObject* c1 = GameObject::Create("c1");
  GameObject* c2 = GameObject::Create("c2");
  GameObject* g1 = GameObject::Create("g1");
  c1->SetParent(root);
  c2->SetParent(root);
  g1->SetParent(c1);
  Add(c2, "c2");
  Add(g1, "g1");
  Add(root, "root");
  // Switched off after its recorder was added, so c2 tests the inactive filter on a component that
  // has already been awake.
  c2->SetActive(false);
  auto active = root->GetComponentsInChildren<Recorder>();
  ASSERT_EQ(active.size(), 2u);
  // The walk goes depth first: root, then g1 below c1. With inactive objects included, c2 comes
  // last, after the whole of c1's subtree.
  EXPECT_EQ(active[0]->label, "root");
  EXPECT_EQ(active[1]->label, "g1");
  auto all = root->GetComponentsInChildren<Recorder>(true);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2]->label, "c2");
  // The search upwards begins at the object itself, so g1's own recorder is found before root's.
  EXPECT_EQ(g1->GetComponentInParent<Recorder>()->label, "g1");
  EXPECT_EQ(GameObject::Find("root/c1/g1"), g1);
  EXPECT_EQ(GameObject::Find("c2"), nullptr) << "inactive objects are not found";
  // Index 0 moves c2 ahead of c1, and sibling order does not depend on being active.
  c2->SetSiblingIndex(0);
  EXPECT_EQ(root->GetChild(0), c2);
}

}  // namespace
