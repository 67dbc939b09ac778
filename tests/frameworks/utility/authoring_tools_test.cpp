// The authoring helpers: square block layout and order, dividers' names.
#include "frameworks/utility/authoring_tools.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/host/headless_host.h"

using namespace frameworks::utility;

namespace {

engine::GameObject* Parent(int children) {
  engine::GameObject* p = engine::GameObject::Create("Blocks");
  for (int i = 0; i < children; ++i) {
    engine::GameObject* c = engine::GameObject::Create("Block " + std::to_string(i));
    c->SetParent(p, false);
    c->transform()->setLocalPosition({100, 100, 0});
  }
  return p;
}

TEST(AuthoringToolsTest, SixteenBlocksMakeAFourByFourGridOrderedFromTheBottomRow) {
  engine::HeadlessHost host{""};
  engine::GameObject* p = Parent(16);
  p->AddComponent<BlocksAligner>()->AlignBlocks();
  const float xs[] = {-3.18f, -1.06f, 1.06f, 3.18f};
  // Now row by row from the bottom: sibling k is in row (from the bottom) k / 4, column k % 4.
  for (int k = 0; k < 16; ++k) {
    const engine::Vector3 at = p->GetChild(k)->transform()->localPosition();
    EXPECT_NEAR(at.x, xs[k % 4], 1e-4f) << k;
    EXPECT_NEAR(at.y, xs[k / 4], 1e-4f) << k;
  }
  // Blocks were placed column by column from the top, so the bottom-left one is block 3.
  EXPECT_EQ(p->GetChild(0)->name(), "Block 3");
  EXPECT_EQ(p->GetChild(1)->name(), "Block 7");
  EXPECT_EQ(p->GetChild(15)->name(), "Block 12");

  for (int n : {0, 1, 3}) {
    engine::GameObject* few = Parent(n);
    few->AddComponent<BlocksAligner>()->AlignBlocks();
    for (size_t i = 0; i < few->childCount(); ++i) EXPECT_EQ(few->GetChild(i)->transform()->localPosition().x, 100) << n;
  }
  // An odd side puts every block of the square on a centred grid too.
  engine::GameObject* nine = Parent(9);
  nine->AddComponent<BlocksAligner>()->AlignBlocks();
  for (size_t i = 0; i < 9; ++i) EXPECT_LE(std::fabs(nine->GetChild(i)->transform()->localPosition().x), 2.13f);
}

TEST(AuthoringToolsTest, DividersUnderOneParentShareOneWidth) {
  engine::HeadlessHost host{""};
  engine::GameObject* p = Parent(0);
  engine::GameObject* a = engine::GameObject::Create("a");
  engine::GameObject* b = engine::GameObject::Create("b");
  a->SetParent(p, false);
  b->SetParent(p, false);
  a->AddComponent<HierarchyDelimiter>()->groupName = "A";
  auto* db = b->AddComponent<HierarchyDelimiter>();
  db->groupName = "Games";
  db->OnValidate();
  EXPECT_EQ(a->name(), "--------A------------");
  EXPECT_EQ(b->name(), "--------Games--------");
  EXPECT_EQ(a->name().size(), 21u);
}

TEST(AuthoringToolsTest, DividerWidthCountsCharactersNotBytes) {
  engine::HeadlessHost host{""};
  engine::GameObject* p = Parent(0);
  engine::GameObject* a = engine::GameObject::Create("a");
  engine::GameObject* b = engine::GameObject::Create("b");
  a->SetParent(p, false);
  b->SetParent(p, false);
  a->AddComponent<HierarchyDelimiter>()->groupName = "Игры";  // 4 characters, 8 bytes
  auto* db = b->AddComponent<HierarchyDelimiter>();
  db->groupName = "UI";
  db->OnValidate();
  EXPECT_EQ(a->name(), "--------Игры--------");  // 20 characters: the longest name + 16
  EXPECT_EQ(b->name(), "--------UI----------");
}

}  // namespace
