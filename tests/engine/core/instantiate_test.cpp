// Instantiate copies fields through per-type plans (byte runs for plain values, calls for the
// rest) and activates a copy without Awake or OnEnable in one plain walk. These cases hold the
// copy and the hook order to what the reflected fields and the hierarchy say.
#include <gtest/gtest.h>

#include "engine/content/instantiate.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "recorder.h"

using namespace engine;
using testing_support::Journal;

namespace {

enum class Mood { Calm, Cheerful, Sleepy };

class Mixed : public Component {
  KL_COMPONENT(Mixed, Component)

 public:
  bool flag = false;
  int count = 0;  // after a bool: not next to it in memory
  float a = 0, b = 0;
  Vector3 offset{0, 0, 0};
  Color tint = Color::white();
  Mood mood = Mood::Calm;
  std::string text;
  std::vector<int> list;
  Ref<GameObject> target;
  Ref<Mixed> peer;
  float notReflected = 0;  // keeps its default in a copy

  static void Reflect(Reflector<Mixed>& r) {
    r.Field("flag", &Mixed::flag).Field("count", &Mixed::count).Field("a", &Mixed::a).Field("b", &Mixed::b)
        .Field("offset", &Mixed::offset).Field("tint", &Mixed::tint).Field("mood", &Mixed::mood)
        .Field("text", &Mixed::text).Field("list", &Mixed::list).Field("target", &Mixed::target)
        .Field("peer", &Mixed::peer);
  }
};
KL_REGISTER(Mixed)

// Fields of its own after its base's: the copy takes both.
class MoreMixed : public Mixed {
  KL_COMPONENT(MoreMixed, Mixed)

 public:
  double weight = 0;
  Ref<GameObject> other;
  static void Reflect(Reflector<MoreMixed>& r) { r.Field("weight", &MoreMixed::weight).Field("other", &MoreMixed::other); }
};
KL_REGISTER(MoreMixed)

// The component part is not at the start of the object.
class Labelled {
 public:
  virtual ~Labelled() = default;
  virtual const char* Label() const { return "labelled"; }
  double padding[3] = {1, 2, 3};
};
class SecondBase : public Labelled, public Component {
  KL_COMPONENT(SecondBase, Component)

 public:
  float size = 0;
  Vector2 corner{0, 0};
  std::string title;
  static void Reflect(Reflector<SecondBase>& r) {
    r.Field("size", &SecondBase::size).Field("corner", &SecondBase::corner).Field("title", &SecondBase::title);
  }
};
KL_REGISTER(SecondBase)

// Components without Awake or OnEnable, one with only OnEnable, one whose Awake is private.
class Quiet : public Component {
  KL_COMPONENT(Quiet, Component)

 public:
  int updates = 0;
  void Update() override { ++updates; }
};
KL_REGISTER(Quiet)

class EnableOnly : public Component {
  KL_COMPONENT(EnableOnly, Component)

 public:
  std::string label = "e";
  bool destroyNextSibling = false;  // a hook that changes the tree being activated
  void OnEnable() override {
    Journal().push_back(label + ".OnEnable");
    if (!destroyNextSibling) return;
    const auto& siblings = gameObject()->parent()->children();
    for (size_t i = 0; i + 1 < siblings.size(); ++i)
      if (siblings[i].get() == gameObject()) {
        DestroyImmediate(siblings[i + 1].get());
        return;
      }
  }
  static void Reflect(Reflector<EnableOnly>& r) {
    r.Field("label", &EnableOnly::label).Field("destroyNextSibling", &EnableOnly::destroyNextSibling);
  }
};
KL_REGISTER(EnableOnly)

class HiddenAwake : public Component {
  KL_COMPONENT(HiddenAwake, Component)

 private:
  void Awake() override { Journal().push_back("hidden.Awake"); }
};
KL_REGISTER(HiddenAwake)

class Instantiating : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  HeadlessHost host;
};

GameObject* Child(GameObject* parent, const std::string& name) {
  return GameObject::Attach(GameObject::CreateDetached(name), parent);
}

TEST_F(Instantiating, EveryReflectedFieldIsCopiedAndReferencesIntoTheTreePointIntoTheCopy) {
  GameObject* outside = GameObject::Create("outside");
  auto tmpl = GameObject::CreateDetached("T");
  GameObject* kid = Child(tmpl.get(), "kid");
  auto* m = tmpl->AddComponent<MoreMixed>();
  auto* kidMixed = kid->AddComponent<Mixed>();
  auto* second = kid->AddComponent<SecondBase>();
  m->flag = true;
  m->count = 7;
  m->a = 1.5f;
  m->b = -2;
  m->offset = {1, 2, 3};
  m->tint = Color(0.1f, 0.2f, 0.3f, 0.4f);
  m->mood = Mood::Sleepy;
  m->text = "a text longer than the short-string buffer of the library";
  m->list = {4, 5, 6};
  m->target = kid;
  m->peer = kidMixed;
  m->notReflected = 9;
  m->weight = 2.25;
  m->other = outside;
  kidMixed->a = 3;
  kidMixed->target = tmpl.get();
  second->size = 4;
  second->corner = {5, 6};
  second->title = "corner";
  second->padding[1] = 20;
  tmpl->transform()->setLocalPosition({7, 8, 9});
  kid->transform()->setLocalScale({2, 2, 2});

  GameObject* copy = Instantiate(tmpl.get());
  ASSERT_NE(copy, nullptr);
  GameObject* copyKid = copy->FindChild("kid");
  ASSERT_NE(copyKid, nullptr);
  auto* cm = copy->GetComponent<MoreMixed>();
  auto* ckm = copyKid->GetComponent<Mixed>();
  auto* cs = copyKid->GetComponent<SecondBase>();
  ASSERT_TRUE(cm && ckm && cs);
  EXPECT_NE(cm, m);
  EXPECT_TRUE(cm->flag);
  EXPECT_EQ(cm->count, 7);
  EXPECT_EQ(cm->a, 1.5f);
  EXPECT_EQ(cm->b, -2);
  EXPECT_EQ(cm->offset, Vector3(1, 2, 3));
  EXPECT_EQ(cm->tint.r, 0.1f);
  EXPECT_EQ(cm->tint.a, 0.4f);
  EXPECT_EQ(cm->mood, Mood::Sleepy);
  EXPECT_EQ(cm->text, m->text);
  EXPECT_EQ(cm->list, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(cm->target.get(), copyKid) << "a reference into the tree points into the copy";
  EXPECT_EQ(cm->peer.get(), ckm);
  EXPECT_EQ(cm->notReflected, 0) << "only reflected fields are copied";
  EXPECT_EQ(cm->weight, 2.25);
  EXPECT_EQ(cm->other.get(), outside) << "a reference out of the tree stays";
  EXPECT_EQ(ckm->a, 3);
  EXPECT_EQ(ckm->target.get(), copy);
  EXPECT_EQ(cs->size, 4);
  EXPECT_EQ(cs->corner, Vector2(5, 6));
  EXPECT_EQ(cs->title, "corner");
  EXPECT_EQ(cs->padding[1], 2) << "the base that is not reflected keeps its defaults";
  EXPECT_EQ(cs->Label(), std::string("labelled"));
  EXPECT_EQ(copy->transform()->localPosition(), Vector3(7, 8, 9));
  EXPECT_EQ(copyKid->transform()->localScale(), Vector3(2, 2, 2));
  // The template is untouched.
  EXPECT_EQ(m->target.get(), kid);
  EXPECT_EQ(second->padding[1], 20);
}

// Who hears what, and in which order, when a template of mixed component types is copied into
// the active scene; the hooks a type does not have cost nothing but must not be missed either.
TEST_F(Instantiating, HooksRunInTreeOrderWhateverTheMixOfTypes) {
  struct Case {
    const char* what;
    std::function<void(GameObject* root, GameObject* a, GameObject* b)> arrange;
    std::vector<std::string> journal;
  };
  const std::vector<Case> cases = {
      {"no hooks anywhere", [](GameObject*, GameObject*, GameObject*) {}, {}},
      {"only an OnEnable, deep in the tree",
       [](GameObject*, GameObject*, GameObject* b) { b->children()[2]->AddComponent<EnableOnly>()->label = "leaf"; },
       {"leaf.OnEnable"}},
      {"an Awake kept private", [](GameObject* root, GameObject*, GameObject*) { root->AddComponent<HiddenAwake>(); },
       {"hidden.Awake"}},
      {"hooks before and after quiet components",
       [](GameObject* root, GameObject* a, GameObject* b) {
         root->AddComponent<EnableOnly>()->label = "root";
         a->AddComponent<testing_support::Recorder>()->label = "a";
         b->AddComponent<EnableOnly>()->label = "b";
       },
       {"root.OnEnable", "a.Awake", "a.OnEnable", "b.OnEnable"}},
      {"an OnEnable destroys a quiet sibling not yet activated",
       [](GameObject*, GameObject* a, GameObject*) {
         auto* e = a->AddComponent<EnableOnly>();
         e->label = "a";
         e->destroyNextSibling = true;  // the copy's destroys the copy of b
       },
       {"a.OnEnable"}},
      {"an inactive child stays asleep",
       [](GameObject*, GameObject* a, GameObject* b) {
         b->AddComponent<EnableOnly>()->label = "b";
         a->SetActive(false);
       },
       {"b.OnEnable"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // root (Quiet) with children a (Quiet) and b (Quiet, 3 children of its own with Quiet).
    auto tmpl = GameObject::CreateDetached("root");
    tmpl->AddComponent<Quiet>();
    GameObject* a = Child(tmpl.get(), "a");
    a->AddComponent<Quiet>();
    GameObject* b = Child(tmpl.get(), "b");
    b->AddComponent<Quiet>();
    for (int i = 0; i < 3; ++i) Child(b, "leaf")->AddComponent<Quiet>();
    c.arrange(tmpl.get(), a, b);
    Journal().clear();
    GameObject* copy = Instantiate(tmpl.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Journal(), c.journal);
    host.Step();
    // Every quiet component on an active object starts and updates once, the next frame; one
    // on an inactive object does neither.
    for (GameObject* g : {copy, copy->FindChild("a")}) {
      auto* q = g->GetComponent<Quiet>();
      ASSERT_NE(q, nullptr);
      EXPECT_EQ(q->started(), g->activeInHierarchy());
      EXPECT_EQ(q->updates, g->activeInHierarchy() ? 1 : 0);
    }
    GameObject* copyB = copy->FindChild("b");
    EXPECT_EQ(copyB == nullptr, std::string(c.what).find("destroys") != std::string::npos);
    if (copyB) {
      for (const auto& leaf : copyB->children()) EXPECT_EQ(leaf->GetComponent<Quiet>()->updates, 1);
    }
    DestroyImmediate(copy);
  }
}

// A component template gives back its copy's match, also from a tree of plain values only.
TEST_F(Instantiating, AComponentTemplateGivesBackTheMatchingComponentOfTheCopy) {
  auto tmpl = GameObject::CreateDetached("T");
  tmpl->AddComponent<Quiet>();
  GameObject* kid = Child(tmpl.get(), "kid");
  kid->AddComponent<Quiet>();
  auto* wanted = kid->AddComponent<Quiet>();
  Child(kid, "grandchild")->AddComponent<Quiet>();
  Quiet* copy = Instantiate(wanted);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, wanted);
  EXPECT_EQ(copy->gameObject()->name(), "kid");
  EXPECT_EQ(copy->gameObject()->components().back().get(), copy) << "the second Quiet, not the first";
  EXPECT_EQ(copy->gameObject()->childCount(), 1u);
}

// Copies made in a Start wait for the next frame's Start, however many join the queue.
TEST_F(Instantiating, CopiesMadeInAStartStartTheNextFrameBeforeTheirFirstUpdate) {
  auto tmpl = GameObject::CreateDetached("many");
  tmpl->AddComponent<Quiet>();
  for (int i = 0; i < 150; ++i) Child(tmpl.get(), "one")->AddComponent<Quiet>();
  auto* maker = GameObject::Create("maker")->AddComponent<testing_support::Recorder>();
  std::vector<Ref<GameObject>> copies;
  maker->onStart = [&](testing_support::Recorder*) {
    for (int i = 0; i < 2; ++i) copies.emplace_back(Instantiate(tmpl.get()));
  };
  host.Step();
  ASSERT_EQ(copies.size(), 2u);
  for (const auto& copy : copies) {
    EXPECT_FALSE(copy->GetComponent<Quiet>()->started());
    EXPECT_EQ(copy->children().back()->GetComponent<Quiet>()->updates, 0);
  }
  host.Step();
  for (const auto& copy : copies) {
    EXPECT_TRUE(copy->GetComponent<Quiet>()->started());
    for (const auto& one : copy->children()) EXPECT_EQ(one->GetComponent<Quiet>()->updates, 1);
  }
}

}  // namespace
