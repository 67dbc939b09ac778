// The task's randomizers and the level shuffle, on a seeded random source.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "frameworks/tasks/level_in_task.h"
#include "frameworks/tasks/level_randoms.h"
#include "frameworks/tasks/task_parent.h"

using namespace frameworks::tasks;

namespace {

class RandomizerTest : public ::testing::Test {
 protected:
  // Points the engine at the test's own fixture content, from which the template "RandomTask" is
  // loaded.
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/tests/frameworks/tasks/fixtures/content"};

  // A null parent is allowed and is used below for objects that belong to no level. The position
  // is set after parenting, so it is the final world position.
  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vector3 pos = {},
                                   const std::string& tag = "Untagged") {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->SetParent(parent, false);
    g->transform()->setPosition(pos);
    g->setTag(tag);
    return g;
  }
};

TEST_F(RandomizerTest, ANewTaskHoldsALevelRandomThenATagRandom) {
  TaskParent task;
  // Checks the order as well as the types, since the randomizers are looked up by index.
  ASSERT_EQ(task.randomHolder.randoms.size(), 2u);
  EXPECT_NE(dynamic_cast<LevelRandom*>(task.randomHolder.randoms[0].get()), nullptr);
  auto* tag = dynamic_cast<TagRandom*>(task.randomHolder.randoms[1].get());
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->_tag, "Random");
}

TEST_F(RandomizerTest, ContentChoosesTheRandomizersByTypeAndACopyGetsItsOwn) {
  auto* tpl = engine::Resources::Load<TaskParent>("RandomTask");
  ASSERT_NE(tpl, nullptr);
  EXPECT_TRUE(tpl->isInfinite);
  ASSERT_EQ(tpl->randomHolder.randoms.size(), 2u);
  auto* tag = dynamic_cast<TagRandom*>(tpl->randomHolder.randoms[0].get());
  ASSERT_NE(tag, nullptr);
  // The fixture differs from a new task's defaults in both tag and order: "Swap" instead of
  // "Random", and the tag randomizer first. Leftover defaults could not pass.
  EXPECT_EQ(tag->_tag, "Swap");
  EXPECT_NE(dynamic_cast<LevelRandom*>(tpl->randomHolder.randoms[1].get()), nullptr);

  TaskParent* copy = engine::Instantiate(tpl);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->randomHolder.randoms.size(), 2u);
  // A randomizer stores its own target object, so one shared by template and copy would have a
  // single target for both.
  EXPECT_NE(copy->randomHolder.randoms[0].get(), tpl->randomHolder.randoms[0].get());
  EXPECT_EQ(dynamic_cast<TagRandom*>(copy->randomHolder.randoms[0].get())->_tag, "Swap");
}

TEST_F(RandomizerTest, AnEmptyHolderDoesNothing) {
  RandomHolder holder;
  engine::GameObject* g = engine::GameObject::Create("Task");
  holder.ObjectInit(g);
  holder.Randomize();
  // A null entry in the list must be passed over by both ObjectInit and Randomize. Reaching the
  // end without a crash is the whole test.
  RandomHolder withNull({nullptr});
  withNull.ObjectInit(g);
  withNull.Randomize();
  SUCCEED();
}

TEST_F(RandomizerTest, LevelRandomGivesEveryOrderAndMovesASingleLevelFirst) {
  engine::GameObject* root = engine::GameObject::Create("Task");
  // Created first, so that the level starts at index 1 and the move to index 0 can be seen. With a
  // single level the result does not depend on the seed.
  Child(root, "Other");
  engine::GameObject* only = Child(root, "Level");
  only->AddComponent<LevelInTask>();
  RandomHolder holder({std::make_shared<LevelRandom>()});
  holder.ObjectInit(root);
  holder.Randomize();
  EXPECT_EQ(only->GetSiblingIndex(), 0);

  // Three levels: across seeds every one of the six orders comes up.
  std::set<std::string> orders;
  // With six possible orders, 200 seeds give each about 33 chances to appear.
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    engine::GameObject* r = engine::GameObject::Create("Task3");
    for (const char* n : {"A", "B", "C"}) Child(r, n)->AddComponent<LevelInTask>();
    // Seeded after the tree is built, so that the draws of the shuffle are the first ones made on
    // this seed.
    engine::Random::InitState(seed);
    LevelRandom lr;
    // Sets the target directly, which is what ObjectInit does for a randomizer inside a holder.
    lr.gameObject = r;
    lr.Randomize();
    ASSERT_EQ(lr._levels.size(), 3u);
    std::string order;
    // The root has only the three levels as children, so joining their names in sibling order
    // spells the permutation, such as "BAC".
    for (size_t i = 0; i < r->childCount(); ++i) order += r->GetChild(i)->name();
    orders.insert(order);
    // Removed at once, so that the trees of earlier seeds do not pile up in the scene.
    engine::Runtime::DestroyImmediate(r);
  }
  EXPECT_EQ(orders.size(), 6u);
}

TEST_F(RandomizerTest, TagRandomSwapsOnlyTaggedObjectsInsideEachLevel) {
  engine::GameObject* root = engine::GameObject::Create("Task");
  engine::GameObject* level = Child(root, "Level");
  level->AddComponent<LevelInTask>();
  // Both carry "Random", the tag a new TagRandom looks for, while x, y and z keep the default tag
  // and must stay put.
  engine::GameObject* a = Child(level, "a", {1, 0, 0}, "Random");
  engine::GameObject* b = Child(level, "b", {2, 0, 0}, "Random");
  std::vector<engine::GameObject*> plain = {Child(level, "x", {3, 0, 0}), Child(level, "y", {4, 0, 0}),
                                            Child(level, "z", {5, 0, 0})};
  // Both outcomes must come up across the seeds: a randomizer that always swaps or never swaps
  // would fail.
  bool swapped = false, kept = false;
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    engine::Random::InitState(seed);
    TagRandom tr;
    tr.gameObject = root;
    tr.Randomize();
    const float pa = a->transform()->position().x, pb = b->transform()->position().x;
    // The two positions must remain a permutation of 1 and 2; both objects in one place would be
    // an error. Exact comparison works because positions are exchanged, not calculated.
    ASSERT_TRUE((pa == 1 && pb == 2) || (pa == 2 && pb == 1));
    (pa == 2 ? swapped : kept) = true;
    for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(plain[i]->transform()->position().x, 3.0f + i);
    // Put back after each seed, so that a 2 for `a` means a swap in this round and not one left
    // from the round before.
    a->transform()->setPosition({1, 0, 0});
    b->transform()->setPosition({2, 0, 0});
  }
  EXPECT_TRUE(swapped);
  EXPECT_TRUE(kept);
}

TEST_F(RandomizerTest, ALevelShufflesTheActiveTaggedObjectsOfTheSceneWhenItWakes) {
  std::vector<engine::GameObject*> tagged;
  for (int i = 0; i < 4; ++i)
    tagged.push_back(Child(nullptr, "t" + std::to_string(i), {float(i), 0, 0}, LevelInTask::ObjectToRandomTag));
  engine::GameObject* hidden = Child(nullptr, "hidden", {9, 0, 0}, LevelInTask::ObjectToRandomTag);
  hidden->SetActive(false);
  engine::GameObject* untagged = Child(nullptr, "u", {7, 0, 0});

  // Seeded just before the level is created, because adding the component to an active object
  // already runs the shuffle.
  engine::Random::InitState(7);
  engine::GameObject* level = engine::GameObject::Create("Level");
  auto* lit = level->AddComponent<LevelInTask>();
  // The hidden object has the right tag too, so a count of 4 and not 5 shows that inactive objects
  // are left out.
  EXPECT_EQ(lit->_gameObjects.size(), 4u);

  // The same draws on the same seed give the expected permutation.
  engine::Random::InitState(7);
  std::vector<float> expected = {0, 1, 2, 3};
  // Step k draws an index from 0 to k and swaps that entry with entry k. If the first three are
  // still in order and k = 2 draws 0, {0, 1, 2, 3} becomes {2, 1, 0, 3}. The draw at k = 0 can
  // only give 0, yet it is kept so that the same calls are made on the random source.
  for (int k = 0; k < 4; ++k) std::swap(expected[engine::Random::Range(0, k + 1)], expected[k]);
  // Comparing by index counts on the level gathering the objects in the order they were created.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tagged[i]->transform()->position().x, expected[i]) << i;
  EXPECT_EQ(hidden->transform()->position().x, 9);
  EXPECT_EQ(untagged->transform()->position().x, 7);
}

}  // namespace
