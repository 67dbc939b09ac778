/*
 * Checks the order in which renderers are drawn, back to front. Each test builds a small scene
 * with sprites named by letters and compares the names in the built list. The sorting layers are
 * global, so the fixture sets three of them before each test and resets them afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/render/draw_list.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;

namespace {

class DrawList : public ::testing::Test {
 protected:
  void SetUp() override { SortingLayers::Set({"Background", "Default", "Foreground"}); }
  void TearDown() override { SortingLayers::Reset(); }
  HeadlessHost host{"", 0.1};
  Ref<Sprite> sprite = Sprite::Create(nullptr, Rect{0, 0, 100, 100}, {0.5f, 0.5f}, 100);

  // The parent is attached before the position is set, so z is the world depth even for a child.
  SpriteRenderer* Add(const char* name, const char* layer, int order, float z = 0, GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(name);
    if (parent) g->SetParent(parent, false);
    g->transform()->setPosition({0, 0, z});
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
  }
  static std::vector<std::string> Names(const std::vector<Renderer*>& list) {
    std::vector<std::string> out;
    for (Renderer* r : list) out.push_back(r->name());
    return out;
  }
};

TEST_F(DrawList, LayerValuesFollowTheProjectList) {
  EXPECT_EQ(SortingLayers::ValueOf("Background"), 0);
  EXPECT_EQ(SortingLayers::ValueOf("Default"), 1);
  EXPECT_EQ(SortingLayers::ValueOf("Foreground"), 2);
  EXPECT_EQ(SortingLayers::IDToName(SortingLayers::NameToID("Foreground")), "Foreground");
  // An ID is not a place in the order: Default keeps ID 0 although its sorting value here is 1.
  EXPECT_EQ(SortingLayers::NameToID("Default"), 0);
}

TEST_F(DrawList, SortsByLayerThenOrderThenDepthThenHierarchy) {
  Add("A", "Foreground", 0);
  Add("B", "Background", 5);
  Add("C", "Default", 1, 0);
  Add("D", "Default", 1, 5);  // farther: drawn first
  Add("E", "Default", 0);
  Add("F", "Default", 1, 0);  // ties with C: hierarchy order
  Add("G", "NoSuchLayer", -1);  // unknown counts as Default
  SpriteRenderer* off = Add("Off", "Default", 0);
  off->setEnabled(false);
  SpriteRenderer* empty = Add("Empty", "Default", 0);
  empty->sprite = nullptr;
  // Layer decides first: B, then the Default sprites, then A. Within Default the orders run -1, 0,
  // 1, and among the three with order 1 the farther D precedes C and F. A disabled renderer and
  // one without a sprite are left out.
  EXPECT_EQ(Names(BuildDrawList()), (std::vector<std::string>{"B", "G", "E", "D", "C", "F", "A"}));
}

TEST_F(DrawList, SortingGroupSortsAsOneUnit) {
  Add("Y", "Default", 1);
  GameObject* group = GameObject::Create("Group");
  auto* sg = group->AddComponent<SortingGroup>();
  sg->sortingOrder = 2;
  Add("g1", "Foreground", 100, 0, group);
  Add("g2", "Background", -5, 0, group);
  GameObject* inner = GameObject::Create("Inner");
  inner->SetParent(group, false);
  inner->AddComponent<SortingGroup>()->sortingLayerName = "Foreground";
  Add("i1", "Background", 0, 0, inner);
  Add("X", "Default", 3);
  // The group stands as one unit at Default 2, between Y at 1 and X at 3. Layers of its children
  // matter only inside it, and Inner is sorted there as Foreground 0, before g1 at 100.
  EXPECT_EQ(Names(BuildDrawList()), (std::vector<std::string>{"Y", "g2", "i1", "g1", "X"}));
  sg->setEnabled(false);
  // With the outer group off, its children compete with the whole scene, while Inner still sorts
  // as a unit.
  EXPECT_EQ(Names(BuildDrawList()), (std::vector<std::string>{"g2", "Y", "X", "i1", "g1"}));
}

}  // namespace
