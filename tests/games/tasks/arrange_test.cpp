// Drag-into-sockets with scripted drags: snapping within the dropping shift, swaps, the way
// home, and the level solved by the drop that places its last item.
#include "frameworks/tasks/level_in_task.h"
#include "games/tasks/toolkit/arrange/arrange_item.h"
#include "games/tasks/toolkit/arrange/arrange_position.h"
#include "games/tasks/toolkit/arrange/task_arrange.h"
#include "task_fixture.h"

namespace tasks_test {
namespace {

using games::tasks::ArrangeItem;
using games::tasks::ArrangePosition;
using games::tasks::TaskArrange;

// Scene with the arranging task built in code. The first level's items and sockets are kept by
// index, so a test can drag items[i] onto sockets[i] and then read the pairing from both sides:
// PairedPosition on the item and ArrangedItem on the socket.
class Arrange : public TaskFixture {
 protected:
  // One level: items at y = -2 (x = -3, 0, 3, ...), sockets at y = 2; item i belongs on socket i.
  void Build(int count, int levels = 1) {
    // The root stays inactive while the tree is put together, so icons, required sockets and task
    // fields are all set before SetActive(true) starts the components.
    root = Make("Arrange", nullptr, {}, false);
    for (int l = 0; l < levels; ++l) {
      engine::GameObject* level = Make("Level", root);
      level->AddComponent<frameworks::tasks::LevelInTask>();
      for (int i = 0; i < count; ++i) {
        engine::GameObject* s = Tappable("Socket", level, {-3.f + 3.f * i, 2, 0.5f}, 1.5f);  // behind the items
        if (l == 0) sockets.emplace_back(s->AddComponent<ArrangePosition>());
        else s->AddComponent<ArrangePosition>();
      }
      for (int i = 0; i < count; ++i) {
        engine::GameObject* g = Tappable("Item", level, {-3.f + 3.f * i, -2, -0.5f}, 1.2f);
        engine::GameObject* icon = Make("Icon", g);
        auto* item = g->AddComponent<ArrangeItem>();
        item->Icon = icon->AddComponent<engine::SpriteRenderer>();
        // Child i is socket i because the level's sockets were added before its items. Adding
        // anything to the level ahead of the sockets would pair items with the wrong children.
        item->RequiredPositions.emplace_back(level->GetChild(static_cast<size_t>(i))->GetComponent<ArrangePosition>());
        if (l == 0) items.emplace_back(item);
      }
    }
    task = root->AddComponent<TaskArrange>();
    task->randomHolder.randoms.clear();
    task->fadeGame = true;
    root->SetActive(true);
    Seconds(1.1);
  }
  engine::Vector3 At(const engine::Ref<ArrangeItem>& i) const { return i->transform()->position(); }
  engine::Vector3 At(const engine::Ref<ArrangePosition>& s) const { return s->transform()->position(); }
  // Starts from wherever the item stands now, so drags can be chained. The 0.6 s afterwards let
  // the item finish its snap or its way home before positions are compared.
  void DragTo(const engine::Ref<ArrangeItem>& item, engine::Vector3 to) {
    DragWorld(At(item), to);
    Seconds(0.6);
  }

  engine::GameObject* root = nullptr;
  TaskArrange* task = nullptr;
  std::vector<engine::Ref<ArrangeItem>> items;
  std::vector<engine::Ref<ArrangePosition>> sockets;
};

// Sets the item's position and calls Drop() directly instead of scripting a drag, so the distance
// at the drop is exact: 0.29 still snaps, 0.3 already does not.
TEST_F(Arrange, ADropSnapsOnlyStrictlyInsideTheDroppingShift) {
  struct Case {
    float offset;
    bool snaps;
  };
  for (const Case c : {Case{0.f, true}, Case{0.29f, true}, Case{0.3f, false}, Case{1.0f, false}}) {
    SCOPED_TRACE(c.offset);
    Build(2);
    // Read before the item is moved, because this is the place a refused drop has to return to.
    const engine::Vector3 home = At(items[1]);
    // The middle socket stands at x = 0, so the offset is the distance exactly.
    items[1]->transform()->setPosition(At(sockets[1]) + engine::Vector3(c.offset, 0, 0));
    items[1]->Drop();
    Seconds(0.6);
    EXPECT_EQ(items[1]->PairedPosition.get() == sockets[1].get(), c.snaps);
    EXPECT_EQ(sockets[1]->ArrangedItem.get() == items[1].get(), c.snaps);
    if (!c.snaps) EXPECT_NEAR(At(items[1]).x, home.x, 1e-3) << "back home";
    // Build appends to items and sockets, so each case removes its scene and empties both lists.
    // Otherwise items[1] in the next case would still be the item of the scene just destroyed.
    engine::Destroy(root);
    host.Step();
    items.clear();
    sockets.clear();
  }
}

TEST_F(Arrange, DroppingOnAnOccupiedSocketSwapsAndOneWithoutASocketSendsTheOtherHomeFree) {
  Build(3);
  DragTo(items[0], At(sockets[1]));  // A on B's socket
  ASSERT_EQ(items[0]->PairedPosition.get(), sockets[1].get());
  DragTo(items[1], At(sockets[0]));  // B on A's socket
  ASSERT_EQ(items[1]->PairedPosition.get(), sockets[0].get());
  // Swap: A (on socket 1) dropped on socket 0 sends B to socket 1.
  DragTo(items[0], At(sockets[0]));
  // The pairing is stored on the item and on the socket, so a swap has to update four links; each
  // is checked.
  EXPECT_EQ(items[0]->PairedPosition.get(), sockets[0].get());
  EXPECT_EQ(items[1]->PairedPosition.get(), sockets[1].get());
  EXPECT_EQ(sockets[0]->ArrangedItem.get(), items[0].get());
  EXPECT_EQ(sockets[1]->ArrangedItem.get(), items[1].get());
  EXPECT_NEAR(At(items[1]).x, At(sockets[1]).x, 1e-3);
  // C came from no socket: the item it displaces goes to C's home, on no socket.
  const engine::Vector3 homeC = At(items[2]);
  // C still lies at its starting place (3, -2), with no socket to give in exchange. B, now on
  // socket 1, therefore loses its pairing and lands there.
  DragTo(items[2], At(sockets[1]));
  EXPECT_EQ(sockets[1]->ArrangedItem.get(), items[2].get());
  EXPECT_FALSE(items[1]->PairedPosition);
  EXPECT_NEAR(At(items[1]).x, homeC.x, 1e-3);
  EXPECT_NEAR(At(items[1]).y, homeC.y, 1e-3);
  EXPECT_FALSE(task->AllArranged());
}

TEST_F(Arrange, AnItemMovedOnLeavesItsOldSocketFreeAndBackOnItsOwnSocketItStays) {
  Build(3);
  DragTo(items[0], At(sockets[2]));
  DragTo(items[0], At(sockets[1]));
  EXPECT_FALSE(sockets[2]->ArrangedItem) << "the old socket is empty again";
  // If socket 2 still counted A as its item, this drop would be handled as a swap and A would be
  // pulled off socket 1.
  DragTo(items[2], At(sockets[2]));
  EXPECT_EQ(sockets[2]->ArrangedItem.get(), items[2].get());
  EXPECT_EQ(items[0]->PairedPosition.get(), sockets[1].get()) << "A stays";
  // The drop point is about 0.14 from the socket's centre, inside the dropping shift, and the
  // socket's present item is the dragged one itself. It must settle back in the centre without
  // being displaced.
  DragTo(items[2], At(sockets[2]) + engine::Vector3(0.1f, 0.1f, 0));
  EXPECT_EQ(items[2]->PairedPosition.get(), sockets[2].get());
  EXPECT_NEAR(At(items[2]).x, At(sockets[2]).x, 1e-3);
}

TEST_F(Arrange, TheLastPlacedItemSolvesTheLevelAndItemsIgnoreInputUntilTheNext) {
  Build(2, 2);
  DragTo(items[0], At(sockets[0]));
  EXPECT_FALSE(task->AllArranged());
  EXPECT_EQ(LessonStatistic::Score, 0);
  DragTo(items[1], At(sockets[1]));
  EXPECT_TRUE(task->AllArranged());
  EXPECT_EQ(LessonStatistic::Score, 1);
  const engine::Vector3 before = At(items[0]);
  // Plain DragWorld is used here, without the wait in DragTo, so the position is read while the
  // solved level is still showing.
  DragWorld(before, {0, -4, 0});
  EXPECT_NEAR(At(items[0]).y, before.y, 1e-3) << "a solved level takes no drags";
  Seconds(0.6);
  EXPECT_FALSE(task->AllArranged()) << "the next level starts fresh";
  // Level ids count from 0, so 1 is the second level.
  EXPECT_EQ(task->_activeLevelId, 1);
}

}  // namespace
}  // namespace tasks_test
