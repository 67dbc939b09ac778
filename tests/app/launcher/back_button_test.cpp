// The back button's media page stack and the world's lesson widgets.
#include "app/launcher/open_game.h"
#include "engine/ui/button.h"
#include "launcher_fixture.h"

namespace app::launcher::test {
namespace {

class BackButton : public LauncherFixture {
 protected:
  // Brings each test to an open media category. The base SetUp comes first because it resets the
  // client state that the profile and the scene then build on. The profile has TAS-IX because the
  // music category is listed only for such players, under grade 2.
  void SetUp() override {
    LauncherFixture::SetUp();
    GiveProfile(true);
    ASSERT_TRUE(OpenScene("Launcher2020"));
    Click(engine::GameObject::Find("Launcher Canvas/Launcher/Main Screen/Up Menu/Grade 2"));
    Click(CategoryTile("Музыка"));
    back = LauncherBackButtonV2::Instance().get();
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->gameObject()->activeSelf());
  }
  // Makes a bare object under the media area to stand for a page, so no media has to be fetched.
  engine::GameObject* Page(const std::string& name) {
    return engine::GameObject::Attach(engine::GameObject::CreateDetached(name, true), Launcher()->sngContent.get());
  }
  LauncherBackButtonV2* back = nullptr;
};

TEST_F(BackButton, ADetailPageClosesFirstThenTheCategoryAndItsLoadsAreCancelled) {
  engine::CancellationSource loads;
  back->SetSngTokenSource(loads);
  // The Ref shows the closing: it turns empty once the page is destroyed, where a raw pointer
  // would dangle.
  engine::Ref<engine::GameObject> page = Page("Film Page");
  back->SetSng(page.get());
  host.Step(2);  // the button control is replaced a frame later

  Click(back->gameObject());
  EXPECT_FALSE(page) << "the page closed";
  EXPECT_EQ(Launcher()->currentViewState, ViewState::LessonList) << "the category stays open";
  // The loads belong to the category, not to the page, so closing the page leaves them running.
  // The next press leaves the category and cancels them.
  EXPECT_FALSE(loads.IsCancellationRequested());
  host.Step(2);

  Click(back->gameObject());
  EXPECT_EQ(Launcher()->currentViewState, ViewState::CategoryList);
  EXPECT_TRUE(loads.IsCancellationRequested());
  // The button control is replaced on the way, and the old ones must not pile up beside the new
  // one.
  EXPECT_EQ(back->gameObject()->GetComponents<engine::Button>().size(), 1u);
}

TEST_F(BackButton, BackFromAPlayerReturnsToItsPage) {
  engine::Ref<engine::GameObject> page = Page("Album Page");
  back->SetSng(page.get());
  engine::Ref<engine::GameObject> player = Page("Audio Player");
  back->SetAudioPlayer(player.get());
  host.Step(2);
  Click(back->gameObject());
  EXPECT_FALSE(player);
  EXPECT_TRUE(page);
  // The page is current again, which is what lets the next press close it.
  EXPECT_EQ(back->sngContent.get(), page.get());
  host.Step(2);
  Click(back->gameObject());
  EXPECT_FALSE(page);
  EXPECT_EQ(Launcher()->currentViewState, ViewState::LessonList);
}

TEST_F(LauncherFixture, WorldWidgetsCloseTheDialogueFirstAndOnlyOpenGameAdvancesTheQuest) {
  GiveProfile(false);
  ASSERT_TRUE(OpenScene("Launcher2020"));
  std::vector<std::string> events;
  OpenGame::advanceTrackedQuest = [&] { events.push_back("quest"); };
  LauncherV2::closeWorldDialog = [&] {
    // The label records whether a scene load had already begun when the dialogue was closed; plain
    // "dialog" proves that the closing came first.
    events.push_back(core::shell::LoadingScreen::loadingSceneOperation ? "dialog after load" : "dialog");
  };
  auto* lesson = engine::Resources::Load<LessonData>("Catalogue/Lessons/SampleStages");
  ASSERT_NE(lesson, nullptr);
  engine::GameObject* g = engine::GameObject::Create("Answer");
  auto* second = g->AddComponent<OpenGame2>();
  second->lesson = lesson;
  second->OnButton();
  // OpenGame2 closes the dialogue but leaves the quest alone, so "quest" must be absent here.
  EXPECT_EQ(events, (std::vector<std::string>{"dialog"}));
  EXPECT_EQ(core::lesson_stats::LessonStatistic::CurrentLessonId, 103);

  events.clear();
  auto* first = g->AddComponent<OpenGame>();
  first->lesson = lesson;
  first->OnButton();
  EXPECT_EQ(events.front(), "quest");
  // The hooks are static and hold a reference to the local events vector, so they must be cleared
  // before it goes out of scope.
  OpenGame::advanceTrackedQuest = nullptr;
  LauncherV2::closeWorldDialog = nullptr;
}

}  // namespace
}  // namespace app::launcher::test
