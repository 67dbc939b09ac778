// A scene's top-level objects: order, sibling indices and teardown while roots come and go.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "recorder.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

class SceneRoots : public ::testing::Test {
 protected:
  // The journal is static, so entries from an earlier test would otherwise be counted here.
  void SetUp() override { Journal().clear(); }
  HeadlessHost host;
};

std::vector<std::string> Names(const Scene* s) {
  std::vector<std::string> out;
  for (GameObject* g : s->GetRootGameObjects()) out.push_back(g->name());
  return out;
}

// Every root reports the index it is listed at.
void ExpectIndicesMatch(const Scene* s) {
  auto roots = s->GetRootGameObjects();
  // A failure here leaves only this helper; the calling test goes on to its next step.
  ASSERT_EQ(roots.size(), s->rootCount());
  for (size_t i = 0; i < roots.size(); ++i) EXPECT_EQ(roots[i]->GetSiblingIndex(), static_cast<int>(i)) << roots[i]->name();
}

TEST_F(SceneRoots, OrderAndIndicesHoldWhileRootsLeaveAndMove) {
  // 40 roots, so removals both leave holes and squeeze them out.
  std::vector<GameObject*> g;
  // Edited by name alongside the scene, never read back from it. The slots of g stay put, so g[i]
  // is still "ri" after removals, but a destroyed root's pointer dangles and later steps must not
  // use it.
  std::vector<std::string> want;  // the expected order
  for (int i = 0; i < 40; ++i) {
    want.push_back("r" + std::to_string(i));
    g.push_back(GameObject::Create(want.back()));
  }
  Scene* s = SceneManager::GetActiveScene();
  auto drop = [&want](int i) { want.erase(std::find(want.begin(), want.end(), "r" + std::to_string(i))); };
  // The index counts positions after the root has been taken out. Moving r12 to 5 turns r30 r10
  // r11 r12 r13 r14 r16 into r30 r10 r11 r13 r14 r12 r16.
  auto moveTo = [&](int i, size_t index) {
    drop(i);
    want.insert(want.begin() + static_cast<std::ptrdiff_t>(index), "r" + std::to_string(i));
  };
  struct Step {
    const char* what;
    std::function<void()> run;
    std::function<void()> expect;
  };
  // Steps build on each other, so their order matters: r15 goes under r38, which must still be
  // alive, and comes back behind it.
  const std::vector<Step> steps = {
      {"the first ten go", [&] { for (int i = 0; i < 10; ++i) DestroyImmediate(g[i]); },
       [&] { for (int i = 0; i < 10; ++i) drop(i); }},
      {"one in the middle goes", [&] { DestroyImmediate(g[20]); }, [&] { drop(20); }},
      {"the last goes", [&] { DestroyImmediate(g[39]); }, [&] { drop(39); }},
      {"a root becomes a child", [&] { g[15]->SetParent(g[38]); }, [&] { drop(15); }},
      {"a child becomes a root again, last", [&] { g[15]->SetParent(nullptr); },
       [&] { want.push_back("r15"); }},
      {"a root moves to the front", [&] { g[30]->SetAsFirstSibling(); }, [&] { moveTo(30, 0); }},
      {"a root moves into the middle", [&] { g[12]->SetSiblingIndex(5); }, [&] { moveTo(12, 5); }},
      {"destroyed at the end of the frame",
       [&] {
         // Destroy takes effect during the frame, so Step has to run before the order is compared.
         // The range skips r20, already gone, and r30, now at the front.
         for (int i = 21; i < 30; ++i) Destroy(g[i]);
         host.Step();
       },
       [&] { for (int i = 21; i < 30; ++i) drop(i); }},
      {"a new root comes last", [&] { GameObject::Create("new"); }, [&] { want.push_back("new"); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.run();
    step.expect();
    EXPECT_EQ(Names(s), want);
    ExpectIndicesMatch(s);
  }
}

TEST_F(SceneRoots, UnloadingSurvivesARootThatDestroysAnotherRoot) {
  SceneManager::EnsureActiveScene();
  SceneManager::SetBuildList({"Scenes/Two.scene.json"});
  // The roots are built in memory, so the test needs no scene file on disk.
  SceneManager::SetSceneBuilder([](const std::string& path, int index) {
    auto scene = std::make_unique<Scene>("Two", path, index);
    for (const char* n : {"first", "second", "third"}) {
      auto g = GameObject::CreateDetached(n);
      // Gives each root its own journal prefix, such as "third.OnDestroy".
      g->AddComponent<Recorder>()->label = n;
      scene->AddRoot(std::move(g));
    }
    return scene;
  });
  ASSERT_TRUE(SceneManager::LoadScene("Two", LoadSceneMode::Additive));
  Scene* two = SceneManager::GetSceneByName("Two");
  ASSERT_NE(two, nullptr);
  auto roots = two->GetRootGameObjects();
  // Taken while the root is alive; unlike the raw pointer in roots, it can be tested after the
  // object has gone.
  Ref<GameObject> third(roots[2]);
  // The first root's OnDestroy takes the third down at once, before the unload reaches it.
  struct Killer : Component {
    Ref<GameObject> victim;
    void OnDestroy() override {
      if (GameObject* v = victim.get()) DestroyImmediate(v);
    }
  };
  roots[0]->AddComponentInstance(std::make_unique<Killer>());
  // Ownership of the Killer has moved into the root, so it is looked up again to set its victim.
  roots[0]->GetComponent<Killer>()->victim = third;
  // Drops what loading logged, leaving the entries of the unload.
  Journal().clear();
  SceneManager::UnloadSceneAsync(two);
  host.Step();
  EXPECT_EQ(SceneManager::GetSceneByName("Two"), nullptr);
  EXPECT_FALSE(third);
  // Exactly one each: zero would mean a root was skipped, two that the unload destroyed "third"
  // again after the Killer had.
  for (const char* n : {"first", "second", "third"})
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), std::string(n) + ".OnDestroy"), 1) << n;
}

}  // namespace
