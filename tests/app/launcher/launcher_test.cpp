// The launcher on the real content: grades, TAS-IX categories, lesson tiles per language, the
// open-lesson road, the back button, and the category list after a fresh sign-in.
#include <algorithm>

#include "launcher_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "frameworks/stages/mini_game_bootstrap.h"

namespace app::launcher::test {
namespace {

using core::localization::Locale;
using core::localization::Localization;
using Strings = std::vector<std::string>;

engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }

// Maths lists the two sample lessons (others may follow them).
void ExpectMathLessonsShown(const Strings& captions) {
  for (const char* lesson : {"Фрукты", "Найди фигуру"})
    EXPECT_NE(std::find(captions.begin(), captions.end(), lesson), captions.end()) << lesson;
}

TEST_F(LauncherFixture, CategoriesTwentyFiveToTwentyEightOnlyForTasIxPlayers) {
  struct Case {
    std::optional<bool> tasIx;  // none: no profile at all
    Strings grade1, grade2;
  };
  // The lists are compared whole and in order. TAS-IX adds "Цвета" to grade 1, from 6 tiles to 7,
  // and "Музыка" to grade 2, from 5 to 6.
  const Case cases[] = {
      {false, {"Математика", "Буквы", "Логика", "Головоломки", "Рисование", "Вопросы"}, {"Природа", "Мультфильмы", "Сериалы", "Песни", "Аудиокниги"}},
      {true, {"Математика", "Буквы", "Цвета", "Логика", "Головоломки", "Рисование", "Вопросы"}, {"Природа", "Музыка", "Мультфильмы", "Сериалы", "Песни", "Аудиокниги"}},
  };
  for (const Case& c : cases) {
    GiveProfile(*c.tasIx);
    // Opening the scene again takes up the new profile and returns to grade 1, though the previous
    // pass ended on grade 2.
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

  Click(CategoryTile("Математика"));
  EXPECT_EQ(Launcher()->currentViewState, ViewState::LessonList);
  EXPECT_FALSE(Launcher()->categoryScrollView->activeSelf());
  EXPECT_FALSE(Launcher()->upMenu->activeSelf());
  EXPECT_TRUE(back->activeSelf());
  ExpectMathLessonsShown(LessonCaptions());

  Click(LessonTile("Фрукты"));
  // The lesson id and the requested path are set by the click itself. The bootstrap scene comes
  // later, so they are checked before the wait.
  EXPECT_EQ(core::lesson_stats::LessonStatistic::CurrentLessonId, 103);
  EXPECT_EQ(core::shell::MiniGameRequester::RequestedMiniGamePath, "MiniGames/Sample Stages");
  ASSERT_TRUE(WaitForScene("MiniGame Bootstrap"));
  EXPECT_EQ(core::shell::LoadingScreen::CurrentLauncherSceneName, "Launcher2020");
  auto* bootstrap = frameworks::stages::MiniGameBootstrap::Current().get();
  ASSERT_NE(bootstrap, nullptr);
  ASSERT_NE(bootstrap->miniGame(), nullptr);
  EXPECT_NE(bootstrap->miniGame()->FindPath("UI/ToLauncher Button"), nullptr) << "the game has its way back";
}

TEST_F(LauncherFixture, ALessonWithItsOwnSceneOpensThatScene) {
  GiveProfile(false);
  ASSERT_TRUE(OpenScene("Launcher2020"));
  // A marker value: if it is still there at the end, the lesson opened without asking for a
  // mini-game.
  core::shell::MiniGameRequester::RequestedMiniGamePath = "untouched";
  // Both paths set: the scene wins.
  auto* lesson = engine::Resources::Load<LessonData>("Catalogue/Lessons/SampleTask");
  ASSERT_NE(lesson, nullptr);
  const std::string kept = lesson->miniGamePath;
  // The asset object is shared with the catalogue, so the change reaches the tile's lesson. It is
  // put back right after the click, because the road is chosen during the click and later tests
  // may load the same asset.
  lesson->miniGamePath = "MiniGames/Sample Stages";
  Click(CategoryTile("Математика"));
  Click(LessonTile("Найди фигуру"));
  lesson->miniGamePath = kept;
  EXPECT_EQ(core::lesson_stats::LessonStatistic::CurrentLessonId, 104);
  ASSERT_TRUE(WaitForScene("Sample Task Lesson"));
  EXPECT_EQ(core::shell::MiniGameRequester::RequestedMiniGamePath, "untouched");
  EXPECT_EQ(core::shell::LoadingScreen::CurrentLauncherSceneName, "Launcher2020");
}

TEST_F(LauncherFixture, LessonTilesShowOnlyInTheLanguagesTheyAreOfferedIn) {
  // One lesson offered in Russian only, the other in Uzbek only.
  auto* fruit = engine::Resources::Load<LessonData>("Catalogue/Lessons/SampleStages");
  auto* shape = engine::Resources::Load<LessonData>("Catalogue/Lessons/SampleTask");
  ASSERT_TRUE(fruit && shape);
  struct Offered {
    LessonData* lesson;
    bool ru, uz, en;
  };
  // The flags are copied before they are changed, as these are the shared assets that the launcher
  // itself reads. The loop at the end writes them back.
  const Offered kept[] = {{fruit, fruit->containsRu, fruit->containsUz, fruit->containsEn},
                          {shape, shape->containsRu, shape->containsUz, shape->containsEn}};
  fruit->containsUz = fruit->containsEn = false;
  shape->containsRu = shape->containsEn = false;
  GiveProfile(false);
  ASSERT_TRUE(OpenScene("Launcher2020"));
  Click(CategoryTile("Математика"));
  // Gives false both for a hidden tile and for a caption that no tile bears, so it cannot tell the
  // two apart. The lookup after the cases does that for the hidden tile.
  auto shown = [this](const char* caption) {
    auto* tile = Tile<LessonView>(Launcher()->lessonContent.get(), caption);
    return tile && tile->activeSelf();
  };
  struct Case {
    Locale locale;
    const char* fruit;  // the tiles' captions in that language
    const char* shape;
    bool fruitShown, shapeShown;
  };
  // Traced for Uzbek: the fruit lesson has lost its Uzbek flag and is hidden, while the shape
  // lesson has kept only that one and shows. English was taken from both, so neither shows.
  const Case cases[] = {
      {Locale::Ru, "Фрукты", "Найди фигуру", true, false},
      {Locale::Uz, "Mevalar", "Shaklni top", false, true},
      {Locale::En, "Fruit", "Find the shape", false, false},
      {Locale::Ru, "Фрукты", "Найди фигуру", true, false},  // hidden tiles come back
  };
  for (const Case& c : cases) {
    // The scene is not opened again between rows, so the tiles already made have to follow the
    // change of language.
    Localization::Instance().ChangeLocale(c.locale);
    EXPECT_EQ(shown(c.fruit), c.fruitShown) << core::localization::LocaleName(c.locale);
    EXPECT_EQ(shown(c.shape), c.shapeShown) << core::localization::LocaleName(c.locale);
  }
  // Captions change with the language too: the Uzbek-only tile, hidden, already reads Russian.
  auto* hidden = Tile<LessonView>(Launcher()->lessonContent.get(), "Найди фигуру");
  // Tile also finds inactive tiles, unlike Captions, which skips them. That is how a hidden tile's
  // caption can be read.
  EXPECT_NE(hidden, nullptr);
  if (hidden) EXPECT_FALSE(hidden->activeSelf());
  for (const Offered& o : kept) {
    o.lesson->containsRu = o.ru;
    o.lesson->containsUz = o.uz;
    o.lesson->containsEn = o.en;
  }
}

// A tile filled while its list is hidden never wakes and so gets no OnDestroy; gone with its
// list, a change of language must not reach it (random play of the launcher crashed there).
TEST_F(LauncherFixture, ATileThatNeverWokeLeavesTheLanguageListWhenDestroyed) {
  auto* lesson = engine::Resources::Load<LessonData>("Catalogue/Lessons/SampleStages");
  ASSERT_NE(lesson, nullptr);
  engine::GameObject* list = engine::GameObject::Create("Hidden List");
  // The list is hidden and the tile placed under it before the view is added. Added to an active
  // tile, the view would wake and the case would be lost; the assert on awoken guards this.
  list->SetActive(false);
  engine::GameObject* tile = engine::GameObject::Create("Tile");
  tile->SetParent(list);
  auto* view = tile->AddComponent<LessonView>();
  view->Init(lesson);
  ASSERT_FALSE(view->awoken());
  engine::Destroy(list);
  // Destruction is carried out as frames run, so the list and its tile are really gone only after
  // these steps.
  host.Step(2);
  // There is nothing to compare afterwards: the test passes if both changes return without
  // touching the destroyed view.
  Localization::Instance().ChangeLocale(Locale::Uz);
  Localization::Instance().ChangeLocale(Locale::Ru);
}

TEST_F(LauncherFixture, LanguageButtonsRedrawCategoryCaptions) {
  GiveProfile(false);
  ASSERT_TRUE(OpenScene("Launcher2020"));
  Click(Find("Launcher Canvas/Launcher/Main Screen/Up Menu/Uz Button"));
  // These are the six grade 1 categories of a player without TAS-IX, in the same order as in
  // Russian; only the captions differ.
  EXPECT_EQ(CategoryCaptions(), (Strings{"Matematika", "Harflar", "Mantiq", "Boshqotirmalar", "Rasm", "Savollar"}));
  Click(Find("Launcher Canvas/Launcher/Main Screen/Up Menu/En Button"));
  EXPECT_EQ(CategoryCaptions(), (Strings{"Maths", "Letters", "Logic", "Puzzles", "Art", "Questions"}));
}

TEST_F(LauncherFixture, ReturningFromALessonReopensItsCategoryAndBackClearsIt) {
  GiveProfile(false);
  ASSERT_TRUE(OpenScene("Launcher2020"));
  Click(CategoryTile("Математика"));
  Click(LessonTile("Фрукты"));
  ASSERT_TRUE(WaitForScene("MiniGame Bootstrap"));
  // Goes back by the remembered scene name, without the exit button, so this covers the launcher's
  // own part in reopening the category.
  core::shell::LoadingScreen::SwitchtoScene(core::shell::LoadingScreen::CurrentLauncherSceneName);
  ASSERT_TRUE(WaitForScene("Launcher2020"));
  // The scene is active by now, but the launcher needs a frame to open the remembered category.
  host.Step();
  EXPECT_EQ(Launcher()->currentViewState, ViewState::LessonList);
  ExpectMathLessonsShown(LessonCaptions());
  engine::GameObject* back = LauncherBackButtonV2::Instance()->gameObject();
  ASSERT_TRUE(back->activeSelf());

  Click(back);
  EXPECT_EQ(Launcher()->currentViewState, ViewState::CategoryList);
  // The last category is static and outlives the scene, which is how the return finds it. Back has
  // to clear it, or the next opening of the launcher would land in the lessons again.
  EXPECT_FALSE(LauncherV2::lastOpenedCategory());
  EXPECT_FALSE(back->activeSelf());
  EXPECT_TRUE(Launcher()->categoryScrollView->activeSelf());
  EXPECT_FALSE(Launcher()->lessonScrollView->activeSelf());
  EXPECT_TRUE(Launcher()->upMenu->activeSelf());
  // Back on the category list does nothing more.
  Launcher()->OnBackPressed();
  // OnBackPressed is called directly because the button is hidden on this view and cannot be
  // clicked.
  EXPECT_EQ(Launcher()->currentViewState, ViewState::CategoryList);
}

TEST_F(LauncherFixture, AMediaCategoryFillsTheMediaAreaAndHidesTheHeader) {
  GiveProfile(true);
  ASSERT_TRUE(OpenScene("Launcher2020"));
  Click(Find("Launcher Canvas/Launcher/Main Screen/Up Menu/Grade 2"));
  Click(CategoryTile("Музыка"));
  ASSERT_TRUE(LauncherV2::lastOpenedCategory());
  // The music category is 26, one of those listed only with TAS-IX, which is why the profile above
  // has it.
  EXPECT_EQ(LauncherV2::lastOpenedCategory()->categoryId, 26);
  EXPECT_FALSE(Launcher()->topBlock->activeSelf());
  EXPECT_TRUE(Launcher()->sngContent->activeSelf());
  // One child means that a single media page was built in the area, with nothing left beside it.
  EXPECT_EQ(Launcher()->sngContent->childCount(), 1u);
  Click(LauncherBackButtonV2::Instance()->gameObject());
  EXPECT_TRUE(Launcher()->topBlock->activeSelf());
  EXPECT_FALSE(Launcher()->sngContent->activeSelf());
}

// Right after a sign-in nothing has loaded the profile: the launcher lists the grade as for a
// player without TAS-IX, fetches the profile itself and rebuilds the tiles when it arrives.
TEST_F(LauncherFixture, AfterAFreshSignInTheProfileIsFetchedAndTheListRebuilt) {
  // SignUp leaves a signed-in client but loads no profile, which the next assert confirms.
  SignUp("dilnoza");
  ASSERT_FALSE(app::profile::PlayerProfile::Profile);
  test_backend::Fault slow;
  slow.endpoint = "people/profile";
  slow.method = "GET";
  // The delay holds the profile back long enough for the first list to be read without it. It must
  // be in place before the scene opens, since the launcher sends the request itself, and it
  // applies to one request only.
  slow.delay = std::chrono::milliseconds(200);
  slow.times = 1;
  backend->InjectFault(slow);

  ASSERT_TRUE(OpenScene("Launcher2020"));
  EXPECT_EQ(CategoryCaptions(), (Strings{"Математика", "Буквы", "Логика", "Головоломки", "Рисование", "Вопросы"}));
  // The captions are the same before and after the fetch, so they cannot prove a rebuild. This Ref
  // can: it turns empty when the first tile is destroyed.
  engine::Ref<engine::GameObject> firstTile = CategoryTile("Математика");
  ASSERT_TRUE(PumpUntil([] { return app::profile::PlayerProfile::Profile.has_value(); }));
  // The profile may arrive in the very frame that ends the wait; one more frame lets the old tiles
  // go and the new ones stand.
  host.Step();
  EXPECT_FALSE(firstTile) << "the list was not rebuilt";
  EXPECT_EQ(CategoryCaptions(), (Strings{"Математика", "Буквы", "Логика", "Головоломки", "Рисование", "Вопросы"}));
}

TEST_F(LauncherFixture, ALessonAssetWithoutPathsOrAMissingLessonIsLoggedNotFatal) {
  GiveProfile(false);
  ASSERT_TRUE(OpenScene("Launcher2020"));
  engine::LogCapture log;
  // Both calls get null in place of an asset. They must return without a crash, and the launcher
  // must still be the active scene.
  Launcher()->OpenLesson(nullptr);
  Launcher()->OpenCategory(nullptr);
  EXPECT_TRUE(log.ContainsSubstring("no lesson to open"));
  EXPECT_EQ(Active(), "Launcher2020");
}

}  // namespace
}  // namespace app::launcher::test
