// The two legacy launchers in a hidden desktop window, each from its own scene: the folder
// launcher opens a folder and a game, the game-selection menu walks its three levels to a game.
#include <string>

#include "core/localization/localization.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/host/headless_host.h"
#include "engine/input/input_feed.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh_3d.h"
#include "tests/e2e/desktop_pictures.h"
#include "tests/support/pointer_script.h"

namespace e2e {
namespace {

using engine::GameObject;

// Unlike the roads, this fixture has no backend and no sign-in: it loads a scene directly and lets
// every frame pass through the window, so each step is also drawn. Tests call Open first, then
// alternate Tap with enough Frames for the animation to finish before a picture is taken.
class LegacyLaunchers : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here keeps the test body from running, but TearDown still runs, so Close is also
    // reached when the window did not open.
    if (!window.Open()) GTEST_SKIP() << "no offscreen video with OpenGL 3.3 here";
  }
  void TearDown() override {
    window.Close();
    // The input feed is shared by the whole process; resetting it keeps a pointer state left by
    // one test out of the next.
    engine::InputFeed::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) window.Frame();
  }
  // A name that is not found ends just this helper with a failure; the calling test goes on to its
  // next line.
  void Tap(const std::string& name) {
    GameObject* g = GameObject::Find(name);
    ASSERT_NE(g, nullptr) << name;
    // A RectTransform marks an interface element, whose screen point comes from its rectangle;
    // other objects are placed in the world and need projecting to the screen.
    bool ui = dynamic_cast<engine::RectTransform*>(g->transform()) != nullptr;
    kl::test::TapAtWith([this] { window.Frame(); }, ui ? kl::test::ScreenPointOfRect(g) : kl::test::ScreenPointOfWorld(g));
  }
  bool WaitForScene(const std::string& name) {
    // The scene is looked at before a frame is drawn, so one already active returns at once, and
    // the wait is limited to 240 frames.
    for (int i = 0; i < 240; ++i) {
      if (engine::SceneManager::GetActiveScene()->name() == name) return true;
      window.Frame();
    }
    return false;
  }
  void Open(const std::string& scene) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
    Frames(10);
  }

  // Declared before the window, so the host is built first and destroyed last.
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  DesktopPictures window;
};

TEST_F(LegacyLaunchers, FolderLauncherOpensAFolderAndAGame) {
  Open("Folder Launcher");
  window.Page("folders");
  // The picture card grows at a tap and shrinks back at its close button.
  Tap("Picture Card");
  Frames(30);
  window.Page("picture_card");
  kl::test::TapAtWith([this] { window.Frame(); }, kl::test::ScreenPointOfRect(GameObject::Find("Shrink")));
  Frames(30);
  Tap("Animals");
  Frames(50);
  EXPECT_TRUE(GameObject::Find("Animals Title")) << "the open folder's title";
  window.Page("animals");
  // The hint bubble leaves every entry on the screen uncovered.
  GameObject* hint = GameObject::Find("Hint");
  GameObject* entries = GameObject::Find("Animals Games");
  ASSERT_NE(hint, nullptr);
  ASSERT_NE(entries, nullptr);
  engine::Vector3 bubble[4];
  // Corner 0 is used below as the bubble's lower left and corner 2 as its upper right.
  dynamic_cast<engine::RectTransform*>(hint->transform())->GetWorldCorners(bubble);
  for (const auto& entry : entries->children()) {
    auto* sprite = entry->GetComponent<engine::SpriteRenderer>();
    if (!sprite) continue;
    const engine::Vector2 lo = kl::test::ScreenPointOf(sprite->bounds().min());
    const engine::Vector2 hi = kl::test::ScreenPointOf(sprite->bounds().max());
    // Entries wholly above or below the screen cannot be covered, so their overlap is not judged.
    if (hi.y < 0 || lo.y > float(engine::Screen::height())) continue;  // scrolled out of sight
    // Two boxes are apart when one lies fully to the left, right, below or above the other;
    // touching edges count as apart. With a bubble over x 600 to 900 and y 20 to 120, an entry
    // over x 500 to 650 passes with its lower edge at y 120 and fails at y 110.
    EXPECT_TRUE(hi.x <= bubble[0].x || lo.x >= bubble[2].x || hi.y <= bubble[0].y || lo.y >= bubble[2].y)
        << entry->name() << " lies under the hint";
  }
  Tap("Пчёлка");
  ASSERT_TRUE(WaitForScene("Sample Lesson"));
  Frames(120);  // the lesson fades in from its cover
  EXPECT_EQ(GameObject::Find("Folder Launcher"), nullptr) << "the launcher hides behind its game";
  window.Page("game");
  window.ExpectDistinctPictures(4);
}

// An animal entry naming its lesson loads it behind the percentage over a random picture.
TEST_F(LegacyLaunchers, FolderLauncherShowsTheLoadOfALesson) {
  Open("Folder Launcher");
  Tap("Animals");
  Frames(50);
  for (const char* animal : {"Пчёлка", "Рыбка", "Зайчик", "Котик"}) EXPECT_NE(GameObject::Find(animal), nullptr) << animal;
  Tap("Котик");
  GameObject* progress = nullptr;
  // Looked for before each frame, so that the picture can be taken as soon as the progress appears
  // and before the load finishes.
  for (int i = 0; i < 60 && !progress; ++i) {
    progress = GameObject::Find("Load Progress");
    if (!progress) window.Frame();
  }
  ASSERT_NE(progress, nullptr) << "no load progress shown";
  EXPECT_EQ(GameObject::Find("Percent")->GetComponent<engine::Text>()->text().back(), '%');
  window.Page("loading");
  ASSERT_TRUE(WaitForScene("Sample Task Lesson"));
  Frames(120);
  EXPECT_EQ(GameObject::Find("Load Progress"), nullptr) << "the progress goes once the lesson is in";
  window.Page("lesson");
  window.ExpectDistinctPictures(2);
}

// The hint, the open folder's title and its entries' labels follow the chosen language.
TEST_F(LegacyLaunchers, FolderLauncherSpeaksTheChosenLanguage) {
  using core::localization::Locale;
  Open("Folder Launcher");
  Tap("Animals");
  Frames(50);
  GameObject* title = GameObject::Find("Animals Title");
  // The object is found by its Russian name once, before the language changes; what is compared
  // later is the text of its first child, not the name.
  GameObject* bee = GameObject::Find("Пчёлка");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(bee, nullptr);
  auto* beeLabel = bee->GetChild(0)->GetComponent<engine::TextMesh3D>();
  ASSERT_NE(beeLabel, nullptr);
  struct Case {
    Locale locale;
    const char* page;
    const char* hint;
    const char* title;
    const char* bee;
  };
  // Each case changes the one shared Localization instance, and Russian comes last, so the loop
  // ends with Russian chosen.
  for (const Case& c : {Case{Locale::En, "english", "Tap a folder to open it", "Animals", "Bee"},
                        Case{Locale::Uz, "uzbek", "Papkani ochish uchun ustiga bos", "Hayvonlar", "Asalari"},
                        Case{Locale::Ru, "russian", "Нажми на папку, чтобы открыть её", "Животные", "Пчёлка"}}) {
    SCOPED_TRACE(c.page);
    core::localization::Localization::Instance().ChangeLocale(c.locale);
    // The labels are given two frames to take up the new language before they are read.
    Frames(2);
    EXPECT_EQ(GameObject::Find("Hint Text")->GetComponent<engine::Text>()->text(), c.hint);
    EXPECT_EQ(title->GetComponent<engine::TextMesh3D>()->text, c.title);
    EXPECT_EQ(beeLabel->text, c.bee);
    window.Page(c.page);
  }
  window.ExpectDistinctPictures(3);
}

// Each level is opened by a tap on an object's name, and the 60 frames after it let the next level
// settle before its picture and the next tap.
TEST_F(LegacyLaunchers, GameSelectionMenuWalksItsLevelsToAGame) {
  Open("Game Selection Menu");
  window.Page("classes");
  Tap("1 класс");
  Frames(60);
  window.Page("categories");
  Tap("Животные");
  Frames(60);
  window.Page("games");
  Tap("Пчёлка");
  ASSERT_TRUE(WaitForScene("Sample Lesson"));
  Frames(120);  // the lesson fades in from its cover
  EXPECT_EQ(GameObject::Find("Game Selection Menu"), nullptr) << "the menu hides behind its game";
  window.Page("game");
  window.ExpectDistinctPictures(4);
}

}  // namespace
}  // namespace e2e
