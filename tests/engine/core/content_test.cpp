/*
 * Checks how scenes, templates and pictures are read from JSON, turned into live objects and
 * written back. The fixture tests run a HeadlessHost over the content folder: a load is requested,
 * Step carries it forward frame by frame, and the objects and the shared Journal of hook calls are
 * compared with the files. Malformed text must raise ContentError from ReadObjectTrees, while
 * scene and resource loads report failure through the operation or a null result. The later tests
 * use a host without that folder and small components of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/instantiate.h"
#include "engine/content/object_file.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/scene/scene_manager.h"
#include "recorder.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

const std::string kContent = std::string(KL_SOURCE_DIR) + "/tests/engine/core/fixtures/content";

class Content : public ::testing::Test {
 protected:
  // The journal outlives a single test, so lines from the previous one would spoil the checks on
  // its front and on its full contents.
  void SetUp() override { Journal().clear(); }
  HeadlessHost host{kContent};
};

TEST_F(Content, SceneLoadsWithProgressActivationAndResolvedReferences) {
  auto op = SceneManager::LoadSceneAsync("Start");
  // Holding activation back splits the load into two visible phases: reading, which stops at 0.9,
  // and activation, which makes the objects findable and sets isDone.
  op->allowSceneActivation = false;
  EXPECT_FALSE(op->isDone);
  host.Step();
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  host.Step(3);
  EXPECT_FALSE(op->isDone) << "waits for activation";
  // Until activation the scene's objects must stay out of reach of Find, even though reading has
  // finished.
  EXPECT_EQ(GameObject::Find("Menu"), nullptr);
  op->allowSceneActivation = true;
  host.Step();
  ASSERT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Start");
  GameObject* menu = GameObject::Find("Menu");
  ASSERT_NE(menu, nullptr);
  auto* rec = menu->GetComponent<Recorder>();
  // The references in the file must resolve to this scene's own child and to the component on it,
  // so pointers are compared rather than names.
  EXPECT_EQ(rec->other.get(), menu->GetChild(0));
  EXPECT_EQ(rec->peer.get(), menu->GetChild(0)->GetComponent<Recorder>());
  EXPECT_NEAR(menu->GetChild(0)->transform()->localEulerAngles().z, 90, 1e-3);
  EXPECT_EQ(Journal().front(), "menu.Awake");
}

TEST_F(Content, SingleLoadReplacesTheSceneAndItsObjectsDie) {
  ASSERT_TRUE(SceneManager::LoadScene("Start"));
  // A Ref can be tested after its object dies; the raw pointer from Find would dangle once the
  // scene is replaced.
  Ref<GameObject> menu(GameObject::Find("Menu"));
  auto op = SceneManager::LoadSceneAsync(1);
  // One step reads the scene and the next activates it, the same two phases the first test holds
  // apart.
  host.Step(2);
  ASSERT_TRUE(op->isDone);
  EXPECT_FALSE(menu);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Lesson");
  // The lesson refers to a template by resource path.
  auto* rec = GameObject::Find("Lesson")->GetComponent<Recorder>();
  // Pointer equality shows that the field holds the loaded template itself, not a copy made for
  // the scene.
  EXPECT_EQ(rec->other.get(), Resources::Load<GameObject>("Popups/Message"));
}

TEST_F(Content, AdditiveLoadKeepsTheActiveScene) {
  ASSERT_TRUE(SceneManager::LoadScene("Start"));
  auto op = SceneManager::LoadSceneAsync("Lesson", LoadSceneMode::Additive);
  host.Step(2);
  ASSERT_TRUE(op->isDone);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  // An additive load adds a second scene but does not take over the active role, so code that
  // relies on the active scene keeps seeing Start.
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Start");
  EXPECT_NE(GameObject::Find("Menu"), nullptr);
  EXPECT_NE(GameObject::Find("Lesson"), nullptr);
}

TEST_F(Content, RefusedSceneLeavesNothingBehindAndNamesTheField) {
  ASSERT_TRUE(SceneManager::LoadScene("Start"));
  LogCapture log;
  auto op = SceneManager::LoadSceneAsync("Broken");
  host.Step(2);
  // A refused load still finishes: isDone and failed are both true, so code waiting on isDone does
  // not hang.
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->failed);
  EXPECT_NE(op->error.find("Broken.scene.json"), std::string::npos);
  EXPECT_NE(op->error.find("label"), std::string::npos) << op->error;
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Start") << "the current scene stays";
  // Good belongs to the refused scene. Finding it, or a journal line with its label, would mean
  // that part of the scene went live before the error was noticed.
  EXPECT_EQ(GameObject::Find("Good"), nullptr);
  for (const auto& line : Journal()) EXPECT_EQ(line.find("good."), std::string::npos) << "no lifecycle for a refused scene";
  auto unknown = SceneManager::LoadSceneAsync("Nowhere");
  // No step is needed here, because an unknown scene name fails within the call itself.
  EXPECT_TRUE(unknown->failed);
}

TEST_F(Content, TemplatesLoadOnceAndKeepInMemoryChanges) {
  GameObject* t = Resources::Load<GameObject>("Popups/Message");
  ASSERT_NE(t, nullptr);
  // The second load returns the same pointer, which is why the edit made below is visible to
  // whoever loads this path later.
  EXPECT_EQ(Resources::Load<GameObject>("Popups/Message"), t);
  EXPECT_EQ(Resources::Load<Sprite>("Popups/Message"), nullptr) << "another kind counts as missing";
  EXPECT_EQ(Resources::Load<GameObject>("Popups/Nothing"), nullptr);
  t->GetComponent<Recorder>()->label = "edited";
  GameObject* copy = Instantiate(t);
  // Instantiate copies the template as it stands in memory, not as the file has it, so the edited
  // label arrives in the copy.
  EXPECT_EQ(copy->GetComponent<Recorder>()->label, "edited");
  EXPECT_EQ(copy->GetComponent<Recorder>()->other.get(), copy->GetChild(0));
  // The label has to be copied before Awake runs; otherwise the first journal line would carry the
  // component's default label.
  EXPECT_EQ(Journal().front(), "edited.Awake");
  auto all = Resources::LoadAll<GameObject>("Popups");
  ASSERT_EQ(all.size(), 1u);
}

TEST_F(Content, ATemplateAndAPictureShareAPathAndAFileNeedingItselfIsRefused) {
  // Board.prefab.json shows Board.png: the picture is found by the kind asked for, in either order.
  GameObject* board = Resources::Load<GameObject>("Shared/Board");
  ASSERT_NE(board, nullptr);
  Sprite* picture = board->GetComponent<Recorder>()->picture.get();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->rect.width, 3);
  // The prefab load has already brought the picture in through its field, so asking for it
  // directly must give that same Sprite, and the template must stay reachable under the shared
  // path.
  EXPECT_EQ(Resources::Load<Sprite>("Shared/Board"), picture);
  EXPECT_EQ(Resources::Load<GameObject>("Shared/Board"), board);
  EXPECT_EQ(Resources::LoadAll<Sprite>("Shared").size(), 1u);

  LogCapture log;
  EXPECT_EQ(Resources::Load<GameObject>("Shared/Selfish"), nullptr);
  EXPECT_TRUE(log.ContainsSubstring("refers to itself")) << "a file asking for itself is refused, not read until the stack runs out";
  EXPECT_EQ(Resources::Load<GameObject>("Shared/Selfish"), nullptr) << "and stays refused";
}

TEST_F(Content, WriteThenReadGivesTheSameTree) {
  ASSERT_TRUE(SceneManager::LoadScene("Start"));
  GameObject* menu = GameObject::Find("Menu");
  // Switching the child off gives the written tree a state that differs from the default, so a
  // lost active flag would show after reading.
  menu->GetChild(0)->SetActive(false);
  Json written = WriteObjectTrees({menu});
  // The trees come back as owning pointers and belong to this vector; r below is valid only as
  // long as back is.
  auto back = ReadObjectTrees(written, "round trip");
  ASSERT_EQ(back.size(), 1u);
  GameObject* r = back[0].get();
  EXPECT_EQ(r->name(), "Menu");
  ASSERT_EQ(r->childCount(), 1u);
  EXPECT_FALSE(r->GetChild(0)->activeSelf());
  auto* rec = r->GetComponent<Recorder>();
  EXPECT_EQ(rec->label, "menu");
  EXPECT_EQ(rec->other.get(), r->GetChild(0));
  // Writing the read tree must reproduce the first JSON exactly, so anything generated on writing
  // has to depend on the tree alone and not on earlier runs.
  EXPECT_EQ(WriteObjectTrees({r}), written) << "writing is stable";
}

// One malformed input, with the piece of text its error message must contain so that the mistake
// can be found in the file.
struct BadCase {
  const char* name;
  const char* json;
  const char* mustMention;
};

TEST_F(Content, BadFilesAreRefusedWithTheFieldNamed) {
  // Each entry breaks one rule. The wrong type case asks for the whole path,
  // A.components[0].Recorder.label: object name, component index, component type, then field.
  const BadCase cases[] = {
      {"unknown type", R"([{"name":"A","components":[{"type":"NoSuchThing"}]}])", "NoSuchThing"},
      {"unknown field", R"([{"name":"A","components":[{"type":"Recorder","lable":"x"}]}])", "lable"},
      {"wrong type", R"([{"name":"A","components":[{"type":"Recorder","label":[1]}]}])", "A.components[0].Recorder.label"},
      {"dangling reference", R"([{"name":"A","components":[{"type":"Recorder","other":"#nope"}]}])", "nope"},
      {"duplicate id", R"([{"name":"A","id":"x"},{"name":"B","id":"x"}])", "duplicate id"},
      {"bad vector", R"([{"name":"A","transform":{"localPosition":[1,2]}}])", "localPosition"},
      {"missing resource", R"([{"name":"A","components":[{"type":"Recorder","other":"Popups/Gone"}]}])", "Popups/Gone"},
      {"not a list", R"({"name":"A"})", "list"},
      {"missing template", R"([{"name":"A","template":"Popups/Gone"}])", "A.template"},
      {"template path not a text", R"([{"template":7}])", "template path"},
      {"template placing itself", R"([{"template":"Nested/Loop"}])", "Nested/Loop"},
  };
  for (const auto& c : cases) {
    // A try block is used instead of EXPECT_THROW because the message has to be inspected as well
    // as the type.
    try {
      auto objs = ReadObjectTrees(Json::parse(c.json), "case.json");
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mustMention), std::string::npos) << c.name << ": " << e.what();
      // rfind with position 0 can match only at the start, so this demands that the message begins
      // with the source name passed to ReadObjectTrees.
      EXPECT_EQ(std::string(e.what()).rfind("case.json", 0), 0u) << c.name << ": " << e.what();
    }
  }
}

TEST_F(Content, APlacedTemplateIsACopyThatTheObjectChangesAndAddsTo) {
  // The first entry places the template with no changes. The second overrides its name, active
  // flag and placement, and adds a component and a child.
  auto objs = ReadObjectTrees(Json::parse(R"([
    {"template": "Popups/Message"},
    {"name": "Header", "id": "h", "template": "Popups/Message", "active": false,
     "rectTransform": {"anchoredPosition": [5, 6]},
     "components": [{"type": "Recorder", "label": "added", "other": "#h"}],
     "children": [{"name": "Extra"}]}
  ])"), "placed.json");
  ASSERT_EQ(objs.size(), 2u);
  GameObject* tmpl = Resources::Load<GameObject>("Popups/Message");
  GameObject* plain = objs[0].get();
  EXPECT_EQ(plain->name(), "Message");
  EXPECT_NE(plain, tmpl);
  auto* rec = plain->GetComponent<Recorder>();
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->other.get(), plain->GetChild(0)) << "references inside the template point into the copy";

  GameObject* header = objs[1].get();
  EXPECT_EQ(header->name(), "Header");
  EXPECT_FALSE(header->activeSelf());
  // transform() yields the base type, so the cast also proves that the copy kept the template's
  // RectTransform.
  auto* rt = dynamic_cast<RectTransform*>(header->transform());
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->anchoredPosition, Vector2(5, 6));
  EXPECT_EQ(rt->anchorMax, Vector2(1, 1)) << "the template's placement stays where the object says nothing";
  auto recs = header->GetComponents<Recorder>();
  // A listed component is added after the template's own one of the same type, not merged into it,
  // so the order is message, then added.
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0]->label, "message");
  EXPECT_EQ(recs[1]->label, "added");
  // An id given on the placing entry names the resulting copy, so the added component can refer to
  // the object it sits on.
  EXPECT_EQ(recs[1]->other.get(), header);
  ASSERT_EQ(header->childCount(), 2u);
  EXPECT_EQ(header->GetChild(0)->name(), "Text");
  EXPECT_EQ(header->GetChild(1)->name(), "Extra");
  EXPECT_EQ(tmpl->childCount(), 1u) << "the template itself is untouched";
}

TEST_F(Content, PersistentEventCallsReachTheBoundMethod) {
  auto objs = ReadObjectTrees(Json::parse(R"([{"name":"A","id":"a","components":[{"type":"Recorder","label":"a"}]}])"), "e.json");
  // Ownership moves out of objs here, leaving objs[0] empty; from now on the raw pointer is the
  // way to reach the object.
  GameObject* a = GameObject::Attach(std::move(objs[0]), nullptr);
  // Clearing after the attach leaves only the event's own calls to compare.
  Journal().clear();
  Event<> ev;
  // The first call targets the GameObject and the second the Recorder itself; both must end in the
  // Recorder's method, and Say also receives the stored argument.
  ev.persistent.push_back({Ref<Object>(a), "Hello", Json()});
  ev.persistent.push_back({Ref<Object>(a->GetComponent<Recorder>()), "Say", Json("hi")});
  int runtime = 0;
  auto id = ev.AddListener([&] { ++runtime; });
  ev.Invoke();
  ev.RemoveListener(id);
  // Removing listeners affects only those added at run time. The second Invoke therefore repeats
  // both persistent calls while the counter stays at 1.
  ev.RemoveAllListeners();
  ev.Invoke();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Hello", "a.Say hi", "a.Hello", "a.Say hi"}));
  EXPECT_EQ(runtime, 1);
}

}  // namespace

namespace {
// The event is a member of the component, so destroying the component's object frees the event
// while its Invoke is still on the stack.
class SelfDestroying : public engine::Component {
  KL_COMPONENT(SelfDestroying, engine::Component)

 public:
  engine::Event<> clicked;
};

TEST(EventSafety, AListenerMayDestroyTheEventsOwner) {
  engine::HeadlessHost host;
  engine::GameObject* g = engine::GameObject::Create("Window");
  auto* c = g->AddComponent<SelfDestroying>();
  int second = 0;
  c->clicked.AddListener([g] { engine::DestroyImmediate(g); });
  c->clicked.AddListener([&second] { ++second; });
  c->clicked.Invoke();  // must not touch the freed event
  // Once the first listener has destroyed the owner, the remaining listeners are not called.
  EXPECT_EQ(second, 0);
}
}  // namespace

namespace {
// Holds a reference to a Transform rather than to an object, although the file can only name the
// object by its id.
class Placed : public engine::Component {
  KL_COMPONENT(Placed, engine::Component)

 public:
  engine::Ref<engine::Transform> at;
  static void Reflect(engine::Reflector<Placed>& r) { r.Field("at", &Placed::at); }
};
// Registration lets the reader find the class from the type name in the JSON.
KL_REGISTER(Placed)

TEST(ContentKeys, AReferenceToAnObjectsPlacementIsWrittenAsTheObject) {
  engine::HeadlessHost host;
  auto objs = engine::ReadObjectTrees(
      engine::Json::parse(R"([{"name":"A","components":[{"type":"Placed","at":"#b"}],
                               "children":[{"name":"B","id":"b"}]}])"),
      "placed.json");
  engine::Json written = engine::WriteObjectTrees({objs[0].get()});
  auto back = engine::ReadObjectTrees(written, "placed again");
  ASSERT_EQ(back.size(), 1u);
  // After writing and reading, the reference must lead to the new B's transform, which works only
  // if it was written as a reference to B.
  EXPECT_EQ(back[0]->GetComponent<Placed>()->at.get(), back[0]->GetChild(0)->transform());
}

// Its reflected fields share their names with the plain type and id keys, so the two meanings
// collide unless the keys are written with a dollar sign.
class Typed : public engine::Component {
  KL_COMPONENT(Typed, engine::Component)

 public:
  int type = 0;
  std::string id;
  static void Reflect(engine::Reflector<Typed>& r) { r.Field("type", &Typed::type).Field("id", &Typed::id); }
};
KL_REGISTER(Typed)

TEST(ContentKeys, DollarKeysLeaveTypeAndIdToFields) {
  engine::HeadlessHost host;
  auto objs = engine::ReadObjectTrees(
      engine::Json::parse(R"([{"name":"A","components":[{"$type":"Typed","$id":"t","type":3,"id":"x"},
                               {"type":"Recorder","other":"#t"}]}])"),
      "keys.json");
  auto* t = objs[0]->GetComponent<Typed>();
  ASSERT_NE(t, nullptr);
  // With $type and $id present, the plain keys are ordinary data: 3 and x go into the fields
  // instead of selecting a class or naming the component.
  EXPECT_EQ(t->type, 3);
  EXPECT_EQ(t->id, "x");
  // The id t sits on a component, but the field wants a GameObject, so it resolves to the object
  // that carries the component.
  EXPECT_EQ(objs[0]->GetComponent<Recorder>()->other.get(), objs[0].get());
  engine::Json back = engine::WriteObjectTrees({objs[0].get()});
  // The writer must choose the dollar form for this class too; a plain type key would clash with
  // the field's value 3.
  EXPECT_EQ(back[0]["components"][0]["$type"], "Typed");
  EXPECT_EQ(back[0]["components"][0]["type"], 3);
}
}  // namespace
