// The launcher on the real content: grades, TAS-IX categories, lesson tiles per language, the
// open-lesson road, the back button, and the category list after a fresh sign-in.
#include "launcher_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "frameworks/stages/mini_game_bootstrap.h"

namespace app::launcher::test {
namespace {

using core::localization::Locale;
using core::localization::Localization;
using Strings = std::vector<std::string>;

engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }

TEST_F(LauncherFixture, CategoriesTwentyFiveToTwentyEightOnlyForTasIxPlayers) {
  struct Case {
    std::optional<bool> tasIx;  // none: no profile at all
    Strings grade1, grade2;
  };
  const Case cases[] = {
      {false, {"Математика", "Буквы"}, {"Природа"}},
      {true, {"Математика", "Буквы", "Цвета"}, {"Природа", "Музыка"}},
  };
  for (const Case& c : cases) {
    GiveProfile(*c.tasIx);
    ASSERT_TRUE(OpenScene("Launcher2020"));
    EXPECT_EQ(Launcher()->currentViewState, ViewState::CategoryList);
    EXPECT_EQ(CategoryCaptions(), c.grade1) << "TAS-IX " << *c.tasIx;
    Click(Find("Launcher Canvas/Launcher/Main Screen/Up Menu/Grade 2"));
    EXPECT_EQ(CategoryCaptions(), c.grade2) << "TAS-IX " << *c.tasIx;
  }
}

TEST_F(LauncherFixture, ChoosingAClassACategoryAndALessonOpensItInTheBootstrap) {
  GiveProfile(false);
  ASSERT_TRUE(OpenScene("Launcher2020"));
  engine::GameObject* back = LauncherBackButtonV2::Instance()->gameObject();
  EXPECT_FALSE(back->activeSelf()) << "hidden until a category opens";

  Click(Find("Launcher Canvas/Launcher/Main Screen/Up Menu/Grade 2"));
  Click(CategoryTile("Природа"));
  EXPECT_EQ(Launcher()->currentViewState, ViewState::LessonList);
  EXPECT_FALSE(Launcher()->categoryScrollView->activeSelf());
  EXPECT_FALSE(Launcher()->upMenu->activeSelf());
  EXPECT_TRUE(back->activeSelf());
  EXPECT_EQ(LessonCaptions(), Strings{"Животные"});

  Click(LessonTile("Животные"));
  EXPECT_EQ(core::lesson_stats::LessonStatistic::CurrentLessonId, 301);
  EXPECT_EQ(core::shell::MiniGameRequester::RequestedMiniGamePath, "MiniGames/Counting");
  ASSERT_TRUE(WaitForScene("MiniGame Bootstrap"));
  EXPECT_EQ(core::shell::LoadingScreen::CurrentLauncherSceneName, "Launcher2020");
  auto* bootstrap = frameworks::stages::MiniGameBootstrap::Current().get();
  ASSERT_NE(bootstrap, nullptr);
  ASSERT_NE(bootstrap->miniGame(), nullptr);
  // The game's intro placed the shell: the exit button and the game audio object.
  EXPECT_NE(bootstrap->miniGame()->FindChild("ToLauncher Button(Clone)") ? bootstrap->miniGame()->FindChild("ToLauncher Button(Clone)")
                                                                       : bootstrap->miniGame()->FindChild("ToLauncher Button"),
            nullptr);
}

TEST_F(LauncherFixture, ALessonWithItsOwnSceneOpensThatScene) {
  GiveProfile(false);
  ASSERT_TRUE(OpenScene("Launcher2020"));
  core::shell::MiniGameRequester::RequestedMiniGamePath = "untouched";
  Click(CategoryTile("Математика"));
  Click(LessonTile("Фигуры"));  // both paths set: the scene wins
  EXPECT_EQ(core::lesson_stats::LessonStatistic::CurrentLessonId, 102);
  ASSERT_TRUE(WaitForScene("Sample Lesson"));
  EXPECT_EQ(core::shell::MiniGameRequester::RequestedMiniGamePath, "untouched");
  EXPECT_EQ(core::shell::LoadingScreen::CurrentLauncherSceneName, "Launcher2020");
}

TEST_F(LauncherFixture, LessonTilesShowOnlyInTheLanguagesTheyAreOfferedIn) {
  GiveProfile(false);
  ASSERT_TRUE(OpenScene("Launcher2020"));
  Click(CategoryTile("Буквы"));
  struct Case {
    Locale locale;
    Strings shown;
  };
  const Case cases[] = {
      {Locale::Ru, {"Русский алфавит"}},
      {Locale::Uz, {"O'zbek alifbosi"}},
      {Locale::En, {}},
      {Locale::Ru, {"Русский алфавит"}},  // hidden tiles come back
  };
  for (const Case& c : cases) {
    Localization::Instance().ChangeLocale(c.locale);
    EXPECT_EQ(LessonCaptions(), c.shown) << core::localization::LocaleName(c.locale);
  }
  // Captions change with the language too: the Uzbek-only tile, hidden, already reads Russian.
  auto* hidden = Tile<LessonView>(Launcher()->lessonContent.get(), "Узбекский алфавит");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->activeSelf());
}

TEST_F(LauncherFixture, LanguageButtonsRedrawCategoryCaptions) {
  GiveProfile(false);
  ASSERT_TRUE(OpenScene("Launcher2020"));
  Click(Find("Launcher Canvas/Launcher/Main Screen/Up Menu/Uz Button"));
  EXPECT_EQ(CategoryCaptions(), (Strings{"Matematika", "Harflar"}));
  Click(Find("Launcher Canvas/Launcher/Main Screen/Up Menu/En Button"));
  EXPECT_EQ(CategoryCaptions(), (Strings{"Maths", "Letters"}));
}

TEST_F(LauncherFixture, ReturningFromALessonReopensItsCategoryAndBackClearsIt) {
  GiveProfile(false);
  ASSERT_TRUE(OpenScene("Launcher2020"));
  Click(CategoryTile("Математика"));
  Click(LessonTile("Считаем до пяти"));
  ASSERT_TRUE(WaitForScene("MiniGame Bootstrap"));
  core::shell::LoadingScreen::SwitchtoScene(core::shell::LoadingScreen::CurrentLauncherSceneName);
  ASSERT_TRUE(WaitForScene("Launcher2020"));
  host.Step();
  EXPECT_EQ(Launcher()->currentViewState, ViewState::LessonList);
  EXPECT_EQ(LessonCaptions(), (Strings{"Считаем до пяти", "Фигуры", "Фрукты", "Найди фигуру", "Что на картинке?"}));
  engine::GameObject* back = LauncherBackButtonV2::Instance()->gameObject();
  ASSERT_TRUE(back->activeSelf());

  Click(back);
  EXPECT_EQ(Launcher()->currentViewState, ViewState::CategoryList);
  EXPECT_FALSE(LauncherV2::lastOpenedCategory());
  EXPECT_FALSE(back->activeSelf());
  EXPECT_TRUE(Launcher()->categoryScrollView->activeSelf());
  EXPECT_FALSE(Launcher()->lessonScrollView->activeSelf());
  EXPECT_TRUE(Launcher()->upMenu->activeSelf());
  // Back on the category list does nothing more.
  Launcher()->OnBackPressed();
  EXPECT_EQ(Launcher()->currentViewState, ViewState::CategoryList);
}

TEST_F(LauncherFixture, AMediaCategoryFillsTheMediaAreaAndHidesTheHeader) {
  GiveProfile(true);
  ASSERT_TRUE(OpenScene("Launcher2020"));
  Click(Find("Launcher Canvas/Launcher/Main Screen/Up Menu/Grade 2"));
  Click(CategoryTile("Музыка"));
  ASSERT_TRUE(LauncherV2::lastOpenedCategory());
  EXPECT_EQ(LauncherV2::lastOpenedCategory()->categoryId, 26);
  EXPECT_FALSE(Launcher()->topBlock->activeSelf());
  EXPECT_TRUE(Launcher()->sngContent->activeSelf());
  EXPECT_EQ(Launcher()->sngContent->childCount(), 1u);
  Click(LauncherBackButtonV2::Instance()->gameObject());
  EXPECT_TRUE(Launcher()->topBlock->activeSelf());
  EXPECT_FALSE(Launcher()->sngContent->activeSelf());
}

// Right after a sign-in nothing has loaded the profile: the launcher lists the grade as for a
// player without TAS-IX, fetches the profile itself and rebuilds the tiles when it arrives.
TEST_F(LauncherFixture, AfterAFreshSignInTheProfileIsFetchedAndTheListRebuilt) {
  SignUp("dilnoza");
  ASSERT_FALSE(app::profile::PlayerProfile::Profile);
  test_backend::Fault slow;
  slow.endpoint = "people/profile";
  slow.method = "GET";
  slow.delay = std::chrono::milliseconds(200);
  slow.times = 1;
  backend->InjectFault(slow);

  ASSERT_TRUE(OpenScene("Launcher2020"));
  EXPECT_EQ(CategoryCaptions(), (Strings{"Математика", "Буквы"}));
  engine::Ref<engine::GameObject> firstTile = CategoryTile("Математика");
  ASSERT_TRUE(PumpUntil([] { return app::profile::PlayerProfile::Profile.has_value(); }));
  host.Step();
  EXPECT_FALSE(firstTile) << "the list was not rebuilt";
  EXPECT_EQ(CategoryCaptions(), (Strings{"Математика", "Буквы"}));
}

TEST_F(LauncherFixture, ALessonAssetWithoutPathsOrAMissingLessonIsLoggedNotFatal) {
  GiveProfile(false);
  ASSERT_TRUE(OpenScene("Launcher2020"));
  engine::LogCapture log;
  Launcher()->OpenLesson(nullptr);
  Launcher()->OpenCategory(nullptr);
  EXPECT_TRUE(log.ContainsSubstring("no lesson to open"));
  EXPECT_EQ(Active(), "Launcher2020");
}

}  // namespace
}  // namespace app::launcher::test
