// The mini-game shell on the real content: the audio object's placement and clips, the intro
// panel's start button, the music button, and the exit button's road back to the launcher.
#include <algorithm>

#include "app/game_shell/audio_controller.h"
#include "app/game_shell/back_fon_audio_clip.h"
#include "app/game_shell/exit_button.h"
#include "app/game_shell/starter.h"
#include "core/shell/loading_screen.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/time/time.h"
#include "frameworks/stages/mini_game_bootstrap.h"
#include "tests/app/launcher/launcher_fixture.h"

namespace app::game_shell::test {
namespace {

using app::launcher::test::LauncherFixture;
using core::lesson_stats::LessonStatistic;
using core::localization::Locale;
using core::localization::Localization;
using frameworks::stages::MiniGameBootstrap;

// PositionX needs only a width and a height, so this runs as a plain TEST with no host or scene.
// The 4:3 screen gives a smaller x than the 16:9 one.
TEST(AudioControllerPlacement, RightEdgeForEveryAspect) {
  struct Case {
    int w, h;
    float x;
  };
  const Case cases[] = {{1024, 768, 809.375f}, {1920, 1080, 925.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(AudioController::PositionX(c.w, c.h), c.x) << c.w << "x" << c.h;
}

// Adds the road from the launcher into a lesson, and lookups for the shell's two buttons. The
// lookups search the active scene only, so they are to be called once the wanted scene is open,
// and again after each scene change.
class GameShell : public LauncherFixture {
 protected:
  // Opens a catalogue lesson from the launcher by pointer and waits for its scene.
  void OpenLessonFromLauncher(const std::string& category, const std::string& lesson, const std::string& scene) {
    ASSERT_TRUE(OpenScene("Launcher2020"));
    Click(CategoryTile(category));
    Click(LessonTile(lesson));
    ASSERT_TRUE(WaitForScene(scene));
    // WaitForScene returns as soon as the scene's name matches; this extra frame lets its objects
    // run before a test touches them.
    host.Step();
  }
  static Starter* TheStarter() {
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
      if (auto* s = root->GetComponentInChildren<Starter>(true)) return s;
    // Null means that no root of the scene holds a Starter.
    return nullptr;
  }
  static ExitButton* TheExitButton() {
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
      if (auto* e = root->GetComponentInChildren<ExitButton>(true)) return e;
    return nullptr;
  }
};

TEST_F(GameShell, IntroSpeechFollowsTheLanguageEnglishTakingUzbek) {
  struct Case {
    Locale locale;
    const char* intro;
    const char* final;
  };
  const Case cases[] = {{Locale::Ru, "Shell/Audio/IntroRu", "Shell/Audio/FinalRu"},
                        {Locale::Uz, "Shell/Audio/IntroUz", "Shell/Audio/FinalUz"},
                        {Locale::En, "Shell/Audio/IntroUz", "Shell/Audio/FinalUz"}};
  GiveProfile(false);
  for (const Case& c : cases) {
    // The language is set before the scene opens, so this covers the clips chosen at opening, not
    // a change while the scene is running. Each pass opens the scene afresh and looks the starter
    // up again, as the one from the last pass went with its scene.
    Localization::Instance().ChangeLocale(c.locale);
    ASSERT_TRUE(OpenScene("Sample Lesson"));
    Starter* starter = TheStarter();
    ASSERT_NE(starter, nullptr);
    AudioController* audio = starter->audioController();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(engine::Resources::PathOf(audio->introAudio.get()), c.intro);
    EXPECT_EQ(engine::Resources::PathOf(audio->finalAudio.get()), c.final);
    // The intro speech plays without any press, while inGame stays false until the start button is
    // used.
    EXPECT_TRUE(audio->introSource()->isPlaying());
    EXPECT_FALSE(audio->inGame);
    // The exit button sits on the same canvas as the intro panel.
    ASSERT_NE(TheExitButton(), nullptr);
    EXPECT_EQ(TheExitButton()->GetComponentInParent<engine::Canvas>(), starter->GetComponentInParent<engine::Canvas>());
  }
}

TEST_F(GameShell, StartPressStartsLoopingMusicAndTheMusicButtonWorksOnlyThen) {
  GiveProfile(false);
  ASSERT_TRUE(OpenScene("Sample Lesson"));
  Starter* starter = TheStarter();
  AudioController* audio = starter->audioController();
  auto* musicButton = audio->GetComponentInChildren<BackFonAudioClip>();
  ASSERT_NE(musicButton, nullptr);

  // The same click is made before and after the start. Here it must leave mute as it was; later it
  // must toggle it.
  Click(musicButton->gameObject());
  EXPECT_FALSE(audio->gameSource()->mute) << "inert before the game starts";

  Click(starter->gameObject());
  EXPECT_TRUE(starter->pressed());
  EXPECT_TRUE(audio->inGame);
  EXPECT_TRUE(audio->gameSource()->isPlaying());
  EXPECT_TRUE(audio->gameSource()->loop);
  // The panel's animation reaches "End": the panel and the start button go.
  engine::Ref<engine::GameObject> intro = starter->intro;
  // The start button is checked only after the panel has gone, since the press itself just sets
  // the animation going. The wait gives up after 300 frames.
  ASSERT_TRUE(PumpUntil([&] { return !intro->activeSelf(); }, 300));
  EXPECT_FALSE(starter->gameObject()->activeSelf());

  auto* image = musicButton->GetComponent<engine::Image>();
  // The sprite pointer is kept only to compare identity: the first click must show another icon,
  // the second must bring this one back.
  engine::Sprite* before = image->sprite.get();
  Click(musicButton->gameObject());
  EXPECT_TRUE(audio->gameSource()->mute);
  EXPECT_NE(image->sprite.get(), before) << "icons swap";
  Click(musicButton->gameObject());
  EXPECT_FALSE(audio->gameSource()->mute);
  EXPECT_EQ(image->sprite.get(), before);
}

TEST_F(GameShell, FinalSpeechStopsTheMusicAndLastsItsClip) {
  GiveProfile(false);
  Localization::Instance().ChangeLocale(Locale::En);
  ASSERT_TRUE(OpenScene("Sample Lesson"));
  AudioController* audio = TheStarter()->audioController();
  // The music is started directly, without the intro or a press, so that there is something for
  // the final speech to stop.
  audio->StartGameSounds();
  auto done = audio->StartFinalAudio();
  // No frame has run since StartFinalAudio, so the music has to stop within the call itself.
  EXPECT_FALSE(audio->gameSource()->isPlaying());
  const double start = engine::Time::time();
  ASSERT_TRUE(PumpUntil([&] { return done.IsCompleted(); }));
  // The length is taken on the engine's clock. Completion is noticed only between frames, so the
  // result may miss 1.25 slightly, and 0.05 allows for that.
  EXPECT_NEAR(engine::Time::time() - start, 1.25, 0.05);  // FinalUz
}

TEST_F(GameShell, ExitPostsTheUnsentLessonAndReturnsToTheLauncher) {
  const int player = SignUp("malika");
  ASSERT_GT(player, 0);
  GiveProfile(false);
  // GiveProfile replaces the whole profile and sets player id 7, so the registered id has to be
  // written after it. Otherwise the record would not be found under this player.
  app::profile::PlayerProfile::Profile->playerId = player;
  OpenLessonFromLauncher("Математика", "Фрукты", "MiniGame Bootstrap");
  // No game is played here; the start time and the score are set by hand to leave a result that
  // the exit has to send.
  LessonStatistic::SetStartLessonTime();
  LessonStatistic::SetScore(2);

  ExitButton* exit = TheExitButton();
  ASSERT_NE(exit, nullptr);
  engine::Ref<engine::Behaviour> controller = MiniGameBootstrap::ControllerOf(MiniGameBootstrap::Current()->miniGame());
  ASSERT_TRUE(controller);
  // A Ref turns empty when its object is destroyed, so the second press below is made only if the
  // button outlived the first.
  engine::Ref<ExitButton> exitRef(exit);
  Click(exit->gameObject());
  EXPECT_FALSE(MiniGameBootstrap::Current()->miniGame()) << "the bootstrap was tidied";
  if (exitRef) exitRef->OnExit();  // a second press while leaving
  ASSERT_TRUE(WaitForScene("Launcher2020"));
  // The first wait ends when one record has arrived. The 30 frames after it give a duplicate time
  // to show up before the count is checked again.
  ASSERT_TRUE(PumpUntil([&] { return backend->Statistics(player).size() == 1; }));
  host.Step(30);
  EXPECT_EQ(backend->Statistics(player).size(), 1u) << "the second press sent the lesson again";
  // 103 is the lesson id set by opening this catalogue tile, and the score is the 2 given above.
  EXPECT_EQ(backend->Statistics(player)[0].exerciseId, 103);
  EXPECT_EQ(backend->Statistics(player)[0].score, 2);
  // Back where the lesson was chosen.
  host.Step();
  EXPECT_EQ(app::launcher::LauncherV2::Instance()->currentViewState, app::launcher::ViewState::LessonList);
  const auto captions = LessonCaptions();
  for (const char* lesson : {"Фрукты", "Найди фигуру"})
    EXPECT_NE(std::find(captions.begin(), captions.end(), lesson), captions.end()) << lesson;
}

TEST_F(GameShell, ExitWithNoRememberedLauncherGoesToTheMainLauncher) {
  GiveProfile(false);
  OpenLessonFromLauncher("Математика", "Найди фигуру", "Sample Task Lesson");
  // Opening a lesson from the launcher fills this name in, so it can be cleared only after the
  // lesson is open.
  core::shell::LoadingScreen::CurrentLauncherSceneName.clear();
  engine::LogCapture log;
  Click(TheExitButton()->gameObject());
  ASSERT_TRUE(WaitForScene("Launcher2020"));
  EXPECT_TRUE(log.ContainsSubstring("Launcher2020"));
}

TEST_F(GameShell, ExitSendsNothingForAPostedLessonOrOneWithoutPoints) {
  const int player = SignUp("timur");
  GiveProfile(false);
  app::profile::PlayerProfile::Profile->playerId = player;
  struct Case {
    const char* name;
    int points;
    bool postFirst;
    size_t stored;  // records on the backend after the exit
  };
  // Both rows share one player and the count is a running total. The first row posts 3 points
  // itself, and its exit must add nothing: 1. The second has no points and posts nothing, so the
  // total is still 1.
  const Case cases[] = {{"posted by the game", 3, true, 1}, {"no points", 0, false, 1}};
  for (const Case& c : cases) {
    OpenLessonFromLauncher("Математика", "Найди фигуру", "Sample Task Lesson");
    LessonStatistic::SetStartLessonTime();
    if (c.points) LessonStatistic::SetScore(c.points);
    if (c.postFirst) {
      auto post = core::lesson_stats::ServerRequests::PostStatisticsAsync(false);
      // The post must be complete before the exit is clicked, or the exit would meet a lesson that
      // is still being sent.
      ASSERT_TRUE(PumpUntil([&] { return post.IsCompleted(); }));
    }
    Click(TheExitButton()->gameObject());
    ASSERT_TRUE(WaitForScene("Launcher2020")) << c.name;
    // A wrongly sent record would arrive some frames after the scene change, so the count waits
    // for it.
    host.Step(30);
    EXPECT_EQ(backend->Statistics(player).size(), c.stored) << c.name;
  }
}

}  // namespace
}  // namespace app::game_shell::test
