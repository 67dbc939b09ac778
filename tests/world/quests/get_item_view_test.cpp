// The take-an-item answer shows the item database's title and picture for the item it hands
// out, whatever the quest's own copy says; an item the database lacks keeps the quest's own.
#include <gtest/gtest.h>

#include "core/localization/localization.h"
#include "engine/core/game_object.h"
#include "engine/host/headless_host.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "world/dialogue/dialog_views.h"
#include "world/inventory/items_data_base.h"
#include "world/quests/quest_nodes.h"

namespace {

using engine::GameObject;

TEST(GetItemViewTest, TheTitleAndPictureAreTheItemDatabasesOwn) {
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  core::localization::Localization::Instance().currentLocale = core::localization::Locale::Ru;
  const auto* items = world::inventory::ItemsDataBase::Load();
  ASSERT_NE(items, nullptr);
  const auto* carrot = items->ItemAt(1);
  ASSERT_NE(carrot, nullptr);
  struct Case {
    int item;
    const char* title;
    bool databaseIcon;
  } cases[] = {{1, "Морковка", true}, {999, "Старая морковка", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    GameObject* row = GameObject::Attach(GameObject::CreateDetached("Take", true), nullptr);
    auto* view = row->AddComponent<world::dialogue::GetItemView>();
    view->ReplicaText = GameObject::Attach(GameObject::CreateDetached("Text", true), row)->AddComponent<engine::Text>();
    view->Image = GameObject::Attach(GameObject::CreateDetached("Picture", true), row)->AddComponent<engine::Image>();
    world::quests::GetItemFromQuest take;
    take.ItemDatabaseId = c.item;
    take.itemTitle = {0, "Старая морковка", "", ""};  // a quest's copy that drifted
    view->Prepare(take);
    EXPECT_EQ(view->Item, c.item);
    EXPECT_EQ(view->ReplicaText->text(), c.title);
    EXPECT_EQ(view->Image->sprite.get() == carrot->icon.get() && carrot->icon, c.databaseIcon);
  }
}

}  // namespace
