#pragma once
// The whole app in one process: the real content on a host stepped frame by frame, the local
// backend started in-process, and a player's finger fed through the event system. The road's
// pieces are written once here; the headless tests and the desktop test walk them alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/accounts/login_creation_page.h"
#include "app/accounts/login_page.h"
#include "app/game_shell/audio_controller.h"
#include "app/game_shell/exit_button.h"
#include "app/game_shell/starter.h"
#include "app/launcher/category_view.h"
#include "app/launcher/launcher_v2.h"
#include "app/launcher/launcher_back_button_v2.h"
#include "app/launcher/lesson_view.h"
#include "app/media_library/audio_content.h"
#include "app/media_library/serial_content_controller.h"
#include "app/media_library/sng_content_loader.h"
#include "app/media_library/video_content.h"
#include "app/media_library/video_content_controller.h"
#include "app/media_library/video_controller.h"
#include "app/profile/player_id_label.h"
#include "app/profile/profile_page.h"
#include "app/profile/player_profile.h"
#include "app/rewards/daily_reward_panel.h"
#include "app/rewards/fortune_wheel_manager.h"
#include "app/rewards/player_lives.h"
#include "app/rewards/player_score.h"
#include "app/start_gate/authorization_ui.h"
#include "core/ads/advertisement_controller.h"
#include "core/lesson_stats/lesson_statistic.h"
#include "core/lesson_stats/server_requests.h"
#include "core/localization/localization.h"
#include "core/media_store/cached_sprites.h"
#include "core/rest/access_token_cache.h"
#include "core/rest/rest_client.h"
#include "core/shell/loading_screen.h"
#include "core/shell/mini_game_requester.h"
#include "core/shell/on_scene_openning.h"
#include "engine/core/random.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/device/fake_ads.h"
#include "engine/device/fake_facebook.h"
#include "engine/device/fake_platform.h"
#include "engine/host/headless_host.h"
#include "engine/input/input_feed.h"
#include "engine/net/http_client.h"
#include "engine/net/reachability.h"
#include "engine/scene/scene_manager.h"
#include "engine/settings/settings.h"
#include "engine/storage/memory_credential_store.h"
#include "engine/storage/player_prefs.h"
#include "frameworks/stages/drag_and_drop_stage.h"
#include "frameworks/stages/mini_game_bootstrap.h"
#include "frameworks/stages/mini_game_controller.h"
#include "frameworks/stages/mini_game_intro.h"
#include "frameworks/stages/mini_game_stage.h"
#include "frameworks/stages/single_click_stage.h"
#include "frameworks/stages/mini_game_outro.h"
#include "frameworks/question_list/bool_single_image_answer.h"
#include "frameworks/question_list/task_constructor.h"
#include "frameworks/sequencers/game_manager.h"
#include "frameworks/sequencers/sample_queue_game.h"
#include "frameworks/tasks/level_in_task.h"
#include "frameworks/tasks/replay_game.h"
#include "frameworks/tasks/sample_tap_task.h"
#include "engine/ui/button.h"
#include "engine/ui/scrollbar.h"
#include "engine/video/video_player.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "tests/e2e/road_session.h"
#include "tests/support/app_session.h"
#include "tests/support/app_test_support.h"
#include "tests/support/pointer_script.h"
#include "tools/test_backend/server/Server.h"

namespace e2e {

inline constexpr int kMathCategoryId = 1;
inline constexpr int kSampleStagesId = 103;
inline constexpr int kSampleTaskId = 104;
inline constexpr int kSampleQuestionsId = 121;
inline constexpr int kSampleGameQueueId = 122;
inline constexpr const char* kStart = "Start";
inline constexpr const char* kLauncher = "Launcher2020";
inline constexpr const char* kBootstrap = "MiniGame Bootstrap";
inline constexpr const char* kTaskScene = "Sample Task Lesson";
inline constexpr const char* kQuestionScene = "Sample Question List";
inline constexpr const char* kGameQueueScene = "Sample Game Queue";

using core::lesson_stats::LessonStatistic;

class RoadFixture : public ::testing::Test {
  friend class BlocksRoad;

 protected:
  using Stage = app::start_gate::AuthorizationUI::Stage;

  void SetUp() override {
    appData_.emplace("e2e");
    // Shuffled layouts are the same on every run.
    engine::Random::InitState(20261227);
    backend = StartRoadSession();
  }

  void TearDown() override {
    backend.reset();
    kl::test::ClearClientState();
    appData_.reset();
  }

  // One frame of whichever host the test runs on.
  virtual void Frame() { host.Step(); }
  // A page of the road has settled (the desktop test photographs it).
  virtual void Page(const std::string& /*name*/) {}

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Frames until `done` holds, bounded; each wait lets the in-process backend answer.
  bool PumpUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      engine::HttpClient::Shared().WaitForActivity(5);
      Frame();
    }
    return done();
  }
  // The scene is active and its opening cover has faded out.
  bool WaitForScene(const std::string& name) {
    return PumpUntil([&name] { return ActiveScene() == name; }) && WaitForTheCover();
  }
  // Every scene opens under a cover that fades out by itself.
  bool WaitForTheCover() {
    engine::Ref<core::shell::OnSceneOpenning> cover(InActiveScene<core::shell::OnSceneOpenning>());
    if (!cover) {
      ADD_FAILURE() << ActiveScene() << " has no opening cover";
      return false;
    }
    const bool faded = PumpUntil([&cover] {
      auto* image = cover ? cover->GetComponent<engine::Image>() : nullptr;
      return !image || !image->enabled();
    }, 600);
    EXPECT_TRUE(faded) << "the cover of " << ActiveScene() << " never faded out";
    return faded;
  }

  // A finger on the screen point: hover a frame, press a frame, lift a frame.
  void TapAt(engine::Vector2 p) {
    kl::test::TapAtWith([this] { Frame(); }, p);
  }
  void Tap(engine::GameObject* ui) {
    ASSERT_NE(ui, nullptr) << "nothing to tap";
    ASSERT_TRUE(ui->activeInHierarchy()) << ui->name() << " is not shown";
    Frame();  // tiles made this frame are laid out at its end
    TapAt(kl::test::ScreenPointOfRect(ui));
  }
  void TapWorld(engine::GameObject* g) {
    ASSERT_NE(g, nullptr) << "nothing to tap";
    TapAt(kl::test::ScreenPointOfWorld(g));
  }
  void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 10) {
    kl::test::DragAtWith([this] { Frame(); }, from, to, steps);
  }

  static std::string ActiveScene() {
    auto* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : std::string();
  }
  static app::start_gate::AuthorizationUI* Gate() {
    return engine::GameObject::FindObjectOfType<app::start_gate::AuthorizationUI>();
  }
  static bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); }
  // At least `count` components of the kind are on shown objects.
  template <class T>
  static bool Shown(size_t count = 1) {
    size_t n = 0;
    for (T* c : engine::GameObject::FindObjectsOfType<T>())
      if (c->gameObject()->activeInHierarchy()) ++n;
    return n >= count;
  }
  static engine::GameObject* StartUi(const std::string& path) { return engine::GameObject::Find("Start Canvas/" + path); }
  static app::launcher::LauncherV2* Launcher() { return app::launcher::LauncherV2::Instance().get(); }

  // The shown tiles of the launcher, by what they stand for.
  static engine::GameObject* CategoryTile(int categoryId) {
    for (auto* v : engine::GameObject::FindObjectsOfType<app::launcher::CategoryView>())
      if (v->categoryData && v->categoryData->categoryId == categoryId) return v->gameObject();
    return nullptr;
  }
  static engine::GameObject* LessonTile(int lessonId) {
    for (auto* v : engine::GameObject::FindObjectsOfType<app::launcher::LessonView>())
      if (v->lessonData && v->lessonData->lessonId == lessonId) return v->gameObject();
    return nullptr;
  }
  // Drags the launcher's lesson list until the tile lies wholly in its view, as a finger would;
  // false when it never does.
  bool ScrollLessonIntoView(engine::GameObject* tile) {
    engine::GameObject* view = Launcher() ? Launcher()->lessonScrollView.get() : nullptr;
    auto* viewRect = view ? dynamic_cast<engine::RectTransform*>(view->transform()) : nullptr;
    auto* tileRect = tile ? dynamic_cast<engine::RectTransform*>(tile->transform()) : nullptr;
    if (!viewRect || !tileRect) return false;
    auto box = [](engine::RectTransform* rt) {
      engine::Vector3 c[4];
      rt->GetWorldCorners(c);
      return std::pair{engine::Vector2(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y)),
                       engine::Vector2(std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y))};
    };
    for (int i = 0; i < 12; ++i) {
      Frame();  // laid out
      const auto [vlo, vhi] = box(viewRect);
      const auto [tlo, thi] = box(tileRect);
      // Up when it lies below the view (the list follows the finger), down when above.
      float dy = tlo.y < vlo.y ? vlo.y - tlo.y + 10 : thi.y > vhi.y ? vhi.y - thi.y - 10 : 0;
      if (dy == 0) return true;
      const float most = (vhi.y - vlo.y) * 0.8f;
      dy = std::clamp(dy, -most, most);
      const engine::Vector2 mid = (vlo + vhi) * 0.5f;
      Drag({mid.x, mid.y - dy / 2}, {mid.x, mid.y + dy / 2});
    }
    return false;
  }
  static std::vector<int> ShownCategoryIds() {
    std::vector<int> ids;
    if (!Launcher() || !Launcher()->categoryContent) return ids;
    for (const auto& child : Launcher()->categoryContent->children())
      if (auto* v = child->GetComponent<app::launcher::CategoryView>(); v && !child->IsDestroyed() && v->categoryData)
        ids.push_back(v->categoryData->categoryId);
    return ids;
  }

  template <class T>
  static T* InActiveScene() {
    auto* scene = engine::SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    for (engine::GameObject* root : scene->GetRootGameObjects())
      if (auto* c = root->GetComponentInChildren<T>(true)) return c;
    return nullptr;
  }
  static frameworks::stages::MiniGameController* Controller() {
    auto* b = frameworks::stages::MiniGameBootstrap::Current().get();
    return b && b->miniGame() ? b->miniGame()->GetComponent<frameworks::stages::MiniGameController>() : nullptr;
  }
  // The running stage once it takes input; none between stages.
  static frameworks::stages::MiniGameStage* ReadyStage() {
    frameworks::stages::MiniGameStage* s = frameworks::stages::MiniGameStage::Current().get();
    if (!s || !s->gameObject()->activeInHierarchy() || !s->startAnimationsEnded() || s->stageCompleted()) return nullptr;
    return s;
  }
  // Waits until the stage-sequence game runs its `index`-th stage and takes input.
  bool WaitForStage(size_t index) {
    auto* c = Controller();
    if (!c || index >= c->miniGameStages().size()) return false;
    frameworks::stages::MiniGameStage* want = c->miniGameStages()[index].get();
    return PumpUntil([want] { return ReadyStage() == want; });
  }

  // A stage lesson from the launcher to its one post: every stage played by `play` (right but
  // for the stage named `wrongOne`), a picture of each stage before and after, the outro, the
  // row with `score`, and no second post after leaving.
  using PlayOneStage = std::function<void(frameworks::stages::MiniGameStage*, bool right, const std::string& page)>;
  void PlayStageLesson(int player, int categoryId, int lessonId, const std::string& bootstrap, const std::string& outroPage,
                       const std::string& wrongOne, int score, const PlayOneStage& play) {
    const size_t before = backend->Statistics(player).size();
    OpenLesson(categoryId, lessonId, bootstrap);
    CheckShellAndPressIntro();
    frameworks::stages::MiniGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    const auto& stages = controller->miniGameStages();
    for (size_t i = 0; i < stages.size(); ++i) {
      const std::string name = stages[i]->name();
      SCOPED_TRACE("stage " + std::to_string(i + 1) + ": " + name);
      ASSERT_TRUE(WaitForStage(i));
      Frames(10);
      std::string page = "stage_" + std::to_string(i + 1) + "_" + name;
      std::erase(page, ' ');
      Page(page);
      frameworks::stages::MiniGameStage* stage = stages[i].get();
      const bool right = name != wrongOne;
      play(stage, right, page);
      if (::testing::Test::HasFatalFailure()) return;
      ASSERT_TRUE(PumpUntil([stage] { return stage->stageCompleted(); }, 300)) << "the stage did not end";
      EXPECT_EQ(stage->stageResult(), right && stage->hasScorePoint);
      Frames(20);
      Page(page + (right ? "_right" : "_wrong"));
    }
    ASSERT_TRUE(PumpUntil([controller] { return controller->runFinished(); }, 900)) << "the run never reached the outro";
    Frames(60);
    Page(outroPage);
    auto rows = RowsOnceThere(player, before + 1);
    ASSERT_EQ(rows.size(), before + 1) << "the run posts once at its end";
    EXPECT_EQ(rows.back().exerciseId, lessonId);
    EXPECT_EQ(rows.back().score, score);
    ExitToTheLauncher();
    Frames(30);
    EXPECT_EQ(backend->Statistics(player).size(), before + 1) << "posted twice";
  }

  // First start: no connection, then one; terms, language, quick registration as a girl; the
  // launcher. Returns the new player's id (0 with a failure).
  int FirstStartToTheLauncher() {
    engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
    engine::SceneManager::LoadSceneAsync(0);
    if (!PumpUntil([] { return Gate() != nullptr; }, 30)) {
      ADD_FAILURE() << "the start scene has no gate";
      return 0;
    }
    if (!WaitForTheCover()) return 0;
    EXPECT_EQ(Gate()->stage(), Stage::WaitingForConnection);
    EXPECT_TRUE(Shown(Gate()->internetNotReachable));
    EXPECT_FALSE(Shown(Gate()->termsOfUsePage));
    Page("no_connection");

    engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    if (!PumpUntil([] { return Gate() && Gate()->stage() == Stage::SignInPages; })) {
      ADD_FAILURE() << "the gate never reached the sign-in pages";
      return 0;
    }
    EXPECT_FALSE(Shown(Gate()->internetNotReachable));
    EXPECT_TRUE(Shown(Gate()->termsOfUsePage));
    Frames(2);
    Page("terms_of_use");

    Tap(StartUi("Terms Of Use Page/Accept Button"));
    EXPECT_FALSE(Shown(Gate()->termsOfUsePage));
    EXPECT_TRUE(Shown(Gate()->selectLanguagePage));
    EXPECT_EQ(engine::PlayerPrefs::GetString(app::start_gate::AuthorizationUI::TermsAcceptedKey), "True");
    Page("language");

    Tap(StartUi("Language Page/Russian Button"));
    EXPECT_EQ(core::localization::Localization::Instance().currentLocale, core::localization::Locale::Ru);
    Tap(StartUi("Language Page/Close Button"));
    EXPECT_FALSE(Shown(Gate()->selectLanguagePage));
    const std::string quick = "Sign-in Pages/Quick Registration Page/";
    EXPECT_NE(StartUi(quick + "Start Button"), nullptr) << "the quick registration page is shown";
    Page("quick_registration");

    Tap(StartUi(quick + "Girl Button"));
    Tap(StartUi(quick + "Start Button"));
    if (!WaitForScene(kLauncher)) {
      ADD_FAILURE() << "quick registration did not open the launcher";
      return 0;
    }
    EXPECT_TRUE(core::rest::AccessTokenCache::HasAccessToken());
    // The launcher fetches the profile a fresh sign-in did not load, and rebuilds its tiles.
    if (!PumpUntil([] { return app::profile::PlayerProfile::Profile.has_value(); })) {
      ADD_FAILURE() << "the launcher never had the profile";
      return 0;
    }
    EXPECT_EQ(app::profile::PlayerProfile::Profile->gender, "Female");
    Frames(2);
    Page("launcher");
    return app::profile::PlayerProfile::Profile->playerId;
  }

  // Class 1, its Math category, then the lesson's tile; waits for the scene it opens.
  void OpenMathLesson(int lessonId, const std::string& scene) { OpenLesson(kMathCategoryId, lessonId, scene); }
  // Class 1, the category, then the lesson's tile; waits for the scene it opens.
  void OpenLesson(int categoryId, int lessonId, const std::string& scene) {
    ASSERT_EQ(ActiveScene(), kLauncher);
    ASSERT_NE(Launcher(), nullptr);
    // Back from a lesson, the launcher shows the category's lessons already.
    const bool open = Launcher()->currentViewState == app::launcher::ViewState::LessonList &&
                      app::launcher::LauncherV2::lastOpenedCategory() &&
                      app::launcher::LauncherV2::lastOpenedCategory()->categoryId == categoryId;
    if (!open) {
      Tap(engine::GameObject::Find("Launcher Canvas/Launcher/Main Screen/Up Menu/Grade 1"));
      ASSERT_NE(CategoryTile(categoryId), nullptr) << "class 1 shows no tile of category " << categoryId;
      Tap(CategoryTile(categoryId));
    }
    ASSERT_EQ(Launcher()->currentViewState, app::launcher::ViewState::LessonList);
    ASSERT_NE(LessonTile(lessonId), nullptr) << "category " << categoryId << " shows no tile of lesson " << lessonId;
    Frames(2);
    if (!open) Page("category");
    ASSERT_TRUE(ScrollLessonIntoView(LessonTile(lessonId))) << "the list never shows the tile of lesson " << lessonId;
    Tap(LessonTile(lessonId));
    EXPECT_EQ(core::lesson_stats::LessonStatistic::CurrentLessonId, lessonId);
    ASSERT_TRUE(WaitForScene(scene)) << "the lesson's scene did not open";
    EXPECT_EQ(core::shell::LoadingScreen::CurrentLauncherSceneName, kLauncher);
    Frames(2);
  }

  // The stage-sequence sample's shell and intro; presses the intro button.
  void CheckShellAndPressIntro() {
    auto* bootstrap = frameworks::stages::MiniGameBootstrap::Current().get();
    ASSERT_NE(bootstrap, nullptr);
    ASSERT_NE(bootstrap->miniGame(), nullptr) << "the bootstrap made no copy of the template";
    frameworks::stages::MiniGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->intro(), nullptr);
    ASSERT_GE(controller->miniGameStages().size(), 3u);
    auto* exit = InActiveScene<app::game_shell::ExitButton>();
    ASSERT_NE(exit, nullptr) << "no exit button";
    EXPECT_NE(exit->name().find("ToLauncher Button"), std::string::npos) << exit->name();
    EXPECT_TRUE(exit->gameObject()->activeInHierarchy());
    // The intro speaks through its own source; the template carries no game music object.
    EXPECT_NE(controller->intro()->GetComponent<engine::AudioSource>(), nullptr) << "the intro has no voice";
    auto* introButton = controller->intro()->GetComponentInChildren<frameworks::stages::IntroButton>(true);
    ASSERT_NE(introButton, nullptr);
    ASSERT_TRUE(PumpUntil([introButton] { return introButton->gameObject()->activeInHierarchy(); }, 600));
    // The intro takes its press once its start animations are over.
    auto* intro = controller->intro();
    ASSERT_TRUE(PumpUntil([intro] { return intro->startAnimationsEnded(); }, 600));
    Page("lesson_intro");
    Tap(introButton->gameObject());
    ASSERT_TRUE(PumpUntil([intro] { return intro->stageCompleted(); }, 60)) << "the intro button's press did not end the intro";
  }

  // Wins the running single-tap stage by tapping its first target.
  void WinTapStage() {
    frameworks::stages::MiniGameStage* stage = ReadyStage();
    ASSERT_NE(stage, nullptr);
    auto* target = stage->GetComponentInChildren<frameworks::stages::SingleClickElement>();
    ASSERT_NE(target, nullptr) << stage->name() << " has no tap target";
    TapWorld(target->gameObject());
    ASSERT_TRUE(PumpUntil([stage] { return stage->stageCompleted(); }, 60)) << "the tap did not end " << stage->name();
  }
  // Wins the running drag-and-drop stage by dragging every piece onto its target.
  void WinDragStage() {
    frameworks::stages::MiniGameStage* stage = ReadyStage();
    ASSERT_NE(stage, nullptr);
    auto pieces = stage->GetComponentsInChildren<frameworks::stages::DragAndDropElement>();
    ASSERT_FALSE(pieces.empty()) << stage->name() << " has no pieces";
    for (auto* piece : pieces) {
      ASSERT_TRUE(piece->dragTarget) << piece->name() << " has no target";
      Drag(kl::test::ScreenPointOfWorld(piece->gameObject()), kl::test::ScreenPointOfWorld(piece->dragTarget->gameObject()));
      EXPECT_TRUE(piece->placedOnTarget) << piece->name();
    }
    ASSERT_TRUE(PumpUntil([stage] { return stage->stageCompleted(); }, 60)) << "the drags did not end " << stage->name();
  }

  // Presses the scene's exit button and waits for the launcher.
  void ExitToTheLauncher() {
    auto* exit = InActiveScene<app::game_shell::ExitButton>();
    ASSERT_NE(exit, nullptr) << "no exit button in " << ActiveScene();
    Tap(exit->gameObject());
    ASSERT_TRUE(WaitForScene(kLauncher)) << "the exit button did not bring the launcher back";
    Frames(2);
  }
  // Back in the launcher with class 1 and its Math category open.
  void ExpectMathReopened() {
    ASSERT_NE(Launcher(), nullptr);
    EXPECT_EQ(Launcher()->currentViewState, app::launcher::ViewState::LessonList);
    ASSERT_TRUE(app::launcher::LauncherV2::lastOpenedCategory());
    EXPECT_EQ(app::launcher::LauncherV2::lastOpenedCategory()->categoryId, kMathCategoryId);
    EXPECT_NE(LessonTile(kSampleStagesId), nullptr);
    EXPECT_NE(LessonTile(kSampleTaskId), nullptr);
  }

  // A player registered earlier whose credentials are stored, with the terms accepted: the
  // start scene signs in by itself. Returns the player's id.
  int ReturningPlayerToTheLauncher(const std::string& login) {
    auto data = kl::test::RegisterPlayer(host, login);
    if (!data) return 0;
    core::rest::AccessTokenCache::SetAuthorizationData(*data);
    core::rest::RestClient::Reset();  // a fresh process sends no header yet
    engine::PlayerPrefs::SetString(app::start_gate::AuthorizationUI::TermsAcceptedKey, "True");
    engine::PlayerPrefs::Save();
    engine::SceneManager::LoadSceneAsync(0);
    if (!WaitForScene(kLauncher)) {
      ADD_FAILURE() << "the stored sign-in did not open the launcher";
      return 0;
    }
    if (!PumpUntil([] { return app::profile::PlayerProfile::Profile.has_value(); })) {
      ADD_FAILURE() << "no profile after the stored sign-in";
      return 0;
    }
    Frames(2);
    return backend->PlayerIdForLogin(login).value_or(0);
  }

  // The backend's rows for the player, once `count` are there (bounded wait).
  std::vector<test_backend::StoredStatistic> RowsOnceThere(int player, size_t count) {
    PumpUntil([this, player, count] { return backend->Statistics(player).size() >= count; }, 600);
    return backend->Statistics(player);
  }

  // The running level's button tagged as the right answer; none between levels.
  static engine::GameObject* RightButtonOfTheLevel(frameworks::tasks::SampleTapTask* task) {
    frameworks::tasks::LevelInTask* level = task ? task->levels.Current() : nullptr;
    if (!level || !level->gameObject()->activeInHierarchy()) return nullptr;
    for (auto* b : level->GetComponentsInChildren<engine::Button>())
      if (b->gameObject()->CompareTag(frameworks::tasks::SampleTapTask::RightTag)) return b->gameObject();
    return nullptr;
  }

  // The run's one row with its lesson and points, the sent record cleared; then the exit, which
  // sends nothing more, back to the Maths lessons.
  void ExpectOnePostThenExit(int player, size_t before, int lessonId, int score, const char* points) {
    auto rows = RowsOnceThere(player, before + 1);
    ASSERT_EQ(rows.size(), before + 1) << "the run posts its statistic at its end";
    EXPECT_EQ(rows.back().exerciseId, lessonId);
    EXPECT_EQ(rows.back().score, score) << points;
    ASSERT_TRUE(PumpUntil([] { return LessonStatistic::Score == 0; }, 60)) << "the sent run is cleared";

    ExitToTheLauncher();
    Frames(30);  // anything the exit sent has had its answer
    EXPECT_EQ(backend->Statistics(player).size(), before + 1) << "the run was posted twice";
    ExpectMathReopened();
    Page("after_exit");
  }

  // From the launcher: the stage-sequence sample played to its outro, its statistic posted once, exit.
  void PlayStageSampleToItsEnd(int player) {
    const size_t before = backend->Statistics(player).size();
    OpenMathLesson(kSampleStagesId, kBootstrap);
    CheckShellAndPressIntro();
    frameworks::stages::MiniGameController* controller = Controller();
    const auto& stages = controller->miniGameStages();
    ASSERT_EQ(stages.size(), 3u);

    // A scored tap, a scored drag, an unscored tap.
    ASSERT_TRUE(WaitForStage(0));
    EXPECT_TRUE(stages[0]->hasScorePoint);
    Page("tap_stage");
    WinTapStage();
    ASSERT_TRUE(WaitForStage(1));
    EXPECT_TRUE(stages[1]->hasScorePoint);
    Page("drag_stage");
    WinDragStage();
    ASSERT_TRUE(WaitForStage(2));
    EXPECT_FALSE(stages[2]->hasScorePoint);
    WinTapStage();

    ASSERT_TRUE(PumpUntil([controller] { return controller->runFinished(); }, 600)) << "the run never reached the outro";
    frameworks::stages::MiniGameOutro* outro = controller->outro();
    ASSERT_NE(outro, nullptr);
    EXPECT_TRUE(outro->gameObject()->activeInHierarchy());
    Frames(60);  // the outro pops in
    Page("outro");
    ExpectOnePostThenExit(player, before, kSampleStagesId, 2, "a point per scored stage won");
  }

  // From the launcher: the task sample's two levels, its final scene and statistic, exit.
  void PlayTaskSampleToItsEnd(int player) {
    const size_t before = backend->Statistics(player).size();
    OpenMathLesson(kSampleTaskId, kTaskScene);

    engine::GameObject* start = engine::GameObject::Find("Canvas/Start Button");
    ASSERT_NE(start, nullptr);
    Frames(2);
    Page("task_intro");
    Tap(start);
    ASSERT_TRUE(PumpUntil([] { return engine::GameObject::FindObjectOfType<frameworks::tasks::SampleTapTask>() != nullptr; }, 600))
        << "the start button did not bring the task";
    auto* task = engine::GameObject::FindObjectOfType<frameworks::tasks::SampleTapTask>();
    // The task is created with no parent: its buttons are drawn and reached only through its own canvas.
    ASSERT_NE(task->GetComponentInParent<engine::Canvas>(true), nullptr);

    for (int level = 0; level < 2; ++level) {
      SCOPED_TRACE("level " + std::to_string(level + 1));
      ASSERT_TRUE(PumpUntil([task] { return RightButtonOfTheLevel(task) != nullptr; }, 600));
      Frames(2);
      engine::GameObject* right = RightButtonOfTheLevel(task);
      ASSERT_NE(right, nullptr);
      Page("task_level_" + std::to_string(level + 1));
      engine::Ref<engine::GameObject> answered(right);
      Tap(right);
      EXPECT_EQ(LessonStatistic::Score, level + 1) << "the right answer was not counted";
      // The level goes (after the last one the final scene comes).
      ASSERT_TRUE(PumpUntil([&answered] { return !answered || !answered->activeInHierarchy(); }, 600));
    }

    ASSERT_TRUE(PumpUntil([] { return engine::GameObject::Find("Canvas/Outro") != nullptr; }, 600)) << "no final scene";
    ASSERT_TRUE(PumpUntil([] { return engine::GameObject::Find("Canvas/Replay Button") != nullptr; }, 600))
        << "no replay button on the final scene";
    EXPECT_NE(engine::GameObject::Find("Canvas/Replay Button")->GetComponent<frameworks::tasks::ReplayGame>(), nullptr);
    Frames(60);
    Page("task_final_scene");

    ExpectOnePostThenExit(player, before, kSampleTaskId, 2, "a point per level");
  }

  // The question list's widget that waits for an answer; none between questions.
  static frameworks::question_list::BoolSingleImageAnswer* ShownQuestion() {
    for (auto* w : engine::GameObject::FindObjectsOfType<frameworks::question_list::BoolSingleImageAnswer>())
      if (!w->answered() && w->gameObject()->activeInHierarchy() && !w->gameObject()->pendingDestroy()) return w;
    return nullptr;
  }

  // From the launcher: the question list's introduction, three picture questions (the second
  // answered wrong), the outro, its statistic posted once, exit.
  void PlayQuestionListToItsEnd(int player) {
    using frameworks::question_list::TaskConstructor;
    const size_t before = backend->Statistics(player).size();
    OpenMathLesson(kSampleQuestionsId, kQuestionScene);
    auto* list = engine::GameObject::FindObjectOfType<TaskConstructor>();
    ASSERT_NE(list, nullptr) << "the scene's Canvas carries no question list";
    ASSERT_EQ(list->gameObject()->name(), "Canvas");
    ASSERT_TRUE(list->intro) << "no introduction";
    EXPECT_NE(InActiveScene<app::game_shell::ExitButton>(), nullptr) << "no exit button";
    Frames(30);
    Page("question_intro");
    Tap(list->intro->FindPath("Panel/Start Button"));

    const bool rights[] = {true, false, true};
    for (int q = 0; q < 3; ++q) {
      SCOPED_TRACE("question " + std::to_string(q + 1));
      ASSERT_TRUE(PumpUntil([] { return ShownQuestion() != nullptr; }, 600)) << "no question shown";
      EXPECT_EQ(list->counter, q);
      Frames(20);
      Page("question_" + std::to_string(q + 1));
      auto* widget = ShownQuestion();
      ASSERT_NE(widget, nullptr);
      const bool sayYes = rights[q] == widget->GetAnswer();
      engine::Ref<engine::GameObject> answered(widget->gameObject());
      Tap(widget->gameObject()->FindChild(sayYes ? "Yes Button" : "No Button"));
      EXPECT_TRUE(widget->answered()) << "the tap did not reach the widget";
      if (q == 1) {
        Frames(20);
        Page("question_2_wrong");
      }
      ASSERT_TRUE(PumpUntil([&answered] { return !answered; }, 600)) << "the answered question stayed";
    }
    ASSERT_TRUE(PumpUntil([list] { return list->outro != nullptr; }, 600)) << "no outro";
    Frames(30);
    Page("question_outro");
    ExpectOnePostThenExit(player, before, kSampleQuestionsId, 2, "a point per right answer");
  }

  // The picture of the shown queue game tagged `right` or not, named `name`.
  static engine::GameObject* QueuePicture(frameworks::sequencers::SampleQueueGame* game, const std::string& name) {
    engine::GameObject* g = game ? game->gameObject()->FindChild(name) : nullptr;
    return g && g->activeInHierarchy() ? g : nullptr;
  }

  // From the launcher: the game queue's two games (a wrong tap first, then the right picture),
  // its closing page, the statistic posted once, exit.
  void PlayGameQueueToItsEnd(int player) {
    using frameworks::sequencers::SampleQueueGame;
    const size_t before = backend->Statistics(player).size();
    engine::LogCapture log;
    OpenMathLesson(kSampleGameQueueId, kGameQueueScene);
    auto* queue = frameworks::sequencers::GameManager::GetInstance();
    ASSERT_NE(queue, nullptr) << "no game queue";
    engine::GameObject* games = queue->gameObject();
    ASSERT_EQ(games->childCount(), 3u);
    EXPECT_NE(InActiveScene<app::game_shell::ExitButton>(), nullptr) << "the queue placed no exit button";

    const char* rightOf[] = {"Fish", "House"};
    const char* wrongOf[] = {"Sun", "Moon"};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(std::string("game ") + rightOf[i]);
      auto* game = games->GetChild(i)->GetComponent<SampleQueueGame>();
      ASSERT_NE(game, nullptr);
      ASSERT_TRUE(PumpUntil([game] { return game->gameObject()->activeInHierarchy(); }, 600)) << "the game was not shown";
      Frames(100);  // the pictures arrive
      Page(std::string("queue_") + rightOf[i]);
      TapWorld(QueuePicture(game, wrongOf[i]));
      Frames(5);
      EXPECT_FALSE(game->answered()) << "a wrong picture ended the game";
      TapWorld(QueuePicture(game, rightOf[i]));
      EXPECT_TRUE(game->answered()) << "the right picture's tap did not count";
      EXPECT_EQ(LessonStatistic::Score, i + 1);
      ASSERT_TRUE(PumpUntil([game] { return !game->gameObject()->activeInHierarchy(); }, 600)) << "the queue did not move on";
    }
    engine::GameObject* done = games->GetChild(2);
    EXPECT_TRUE(done->activeInHierarchy()) << "no closing page";
    Frames(70);
    Page("queue_well_done");
    // Each game ran as one action of the scripted-action queue.
    EXPECT_EQ(log.Count("StartGame"), 2u);
    EXPECT_EQ(log.Count("EndGame"), 2u);
    ExpectOnePostThenExit(player, before, kSampleGameQueueId, 2, "a point per game");
  }

  // ---- The media library: class 2's media categories, their lists, pages and players.
  static app::media_library::Content* MediaList() {
    auto* loader = app::media_library::sngContentLoader::Instance().get();
    return loader && loader->content ? loader->content.get() : nullptr;
  }
  static app::media_library::sngContentPrefabController* Card(size_t i) {
    auto* list = MediaList();
    return list && i < list->Obs.size() ? list->Obs[i].get() : nullptr;
  }
  static bool CardPictured(size_t i) {
    auto* c = Card(i);
    return c && c->_hasId && c->Cover && c->Cover->sprite;
  }
  static engine::VideoPlayer* Film() { return engine::GameObject::FindObjectOfType<engine::VideoPlayer>(); }
  void Back() { Tap(app::launcher::LauncherBackButtonV2::Instance()->gameObject()); }

  // Opens a media category of class 2 and waits for its cards and the first window's pictures.
  void OpenMediaCategory(int categoryId, size_t cards) {
    Tap(engine::GameObject::Find("Launcher Canvas/Launcher/Main Screen/Up Menu/Grade 2"));
    ASSERT_NE(CategoryTile(categoryId), nullptr) << "class 2 shows no media category " << categoryId;
    Tap(CategoryTile(categoryId));
    ASSERT_TRUE(PumpUntil([cards] { return MediaList() && MediaList()->Obs.size() == cards; })) << "no cards";
    ASSERT_TRUE(PumpUntil([] { return CardPictured(0); })) << "the first card's picture never came";
    Frames(2);
  }
  // Drags the list's scroll bar handle to `value` of the track.
  void ScrollMediaList(float value) {
    engine::Scrollbar* bar = app::media_library::sngContentLoader::Instance()->Scrollbar.get();
    ASSERT_NE(bar, nullptr);
    Frame();
    engine::Vector3 c[4];
    static_cast<engine::RectTransform*>(bar->handleRect->transform())->GetWorldCorners(c);
    const engine::Vector2 from{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    static_cast<engine::RectTransform*>(bar->transform())->GetWorldCorners(c);
    const float x = c[0].x + (c[2].x - c[0].x) * value;
    Drag(from, {x, from.y}, 12);
  }
  // Waits for the video player to play, then for it to close itself at the end of the film.
  void WatchFilmToItsEnd(bool seek) {
    ASSERT_TRUE(PumpUntil([] { return Film() && Film()->isPlaying(); }, 600)) << "the film never played";
    engine::Ref<engine::VideoPlayer> film(Film());
    EXPECT_FALSE(Shown(Launcher()->mainScreen)) << "the player hides the launcher";
    EXPECT_EQ(engine::Device::Platform().ScreenSleepMode(), engine::ScreenSleep::NeverSleep);
    Frames(40);
    auto* controller = film->GetComponent<app::media_library::VideoController>();
    ASSERT_NE(controller, nullptr);
    if (engine::VideoPlayer::decodePictures()) {
      EXPECT_TRUE(film->texture()) << "the film's pictures are decoded";
      EXPECT_TRUE(film->hasSound()) << "and its sound";
    }
    Page("film_playing");
    if (seek) {
      // The skip control of the shown controls: one second ahead, playing on once the frame is there.
      const int64_t before = film->frame();
      TapAt(engine::Vector2{0, 0});  // a first press on the free area shows the controls
      engine::GameObject* forward = nullptr;
      for (auto* b : film->GetComponentsInChildren<engine::Button>())
        if (b->name() == "Forward") forward = b->gameObject();
      ASSERT_NE(forward, nullptr);
      Tap(forward);
      ASSERT_TRUE(PumpUntil([&film] { return film->isPlaying(); }, 60)) << "the skip did not resume";
      EXPECT_GE(film->frame(), before + 25) << "the skip moved on by a second";
      Page("film_after_seek");
    }
    ASSERT_TRUE(PumpUntil([&film] { return !film; }, 900)) << "the player did not close itself at the end";
    EXPECT_TRUE(Shown(Launcher()->mainScreen));
    EXPECT_EQ(engine::Device::Platform().ScreenSleepMode(), engine::ScreenSleep::SystemSetting);
  }

  // The local backend with the shipped catalogue, its films and songs.
  void UseTheShippedCatalogue() {
    backend.reset();
    test_backend::ServerOptions o;
    o.passwordIterations = 1000;
    o.seedPath = std::string(KL_SOURCE_DIR) + "/content/backend/seed.json";
    backend = std::make_unique<test_backend::Server>(o);
    backend->Start(0);
    kl::test::PointAppAt(backend->BaseUrl());
    backend->SetAppVersion("1.0");
  }

  void MediaRoad() {
    using namespace app::media_library;
    // Films: 62 cards, pictures as they come into view, three pages while scrolling.
    OpenMediaCategory(40, 62);
    EXPECT_EQ(Card(0)->Name->text(), "Kichkina ayiqcha");
    EXPECT_FALSE(CardPictured(30)) << "cards out of view wait for their picture";
    EXPECT_EQ(Card(40)->Name->text(), "...") << "page 2 waits for the scroll";
    Page("film_list");
    ScrollMediaList(1.0f);
    ASSERT_TRUE(PumpUntil([] { return CardPictured(61) && CardPictured(50); })) << "the scrolled-to cards got no picture";
    EXPECT_TRUE(core::media_store::sngStoreModels::Films.HasPage(3));
    Frames(2);
    Page("film_list_scrolled");

    ASSERT_TRUE(Card(60)->gameObject()->activeInHierarchy());
    Tap(Card(60)->gameObject());
    ASSERT_TRUE(PumpUntil([] { return engine::GameObject::FindObjectOfType<VideoContentController>() != nullptr; }, 60));
    auto* filmPage = engine::GameObject::FindObjectOfType<VideoContentController>();
    EXPECT_EQ(filmPage->Id, "film-61");
    EXPECT_EQ(filmPage->Name->text(), "Лесные друзья 9");
    ASSERT_TRUE(PumpUntil([filmPage] { return static_cast<bool>(filmPage->Cover->sprite); }, 600));
    Frames(2);
    Page("film_page");
    Tap(filmPage->Play->gameObject());
    WatchFilmToItsEnd(true);
    Back();  // the film page
    Back();  // the category
    Frames(2);

    // Serials: the page's episodes, the second one played and closed.
    OpenMediaCategory(41, 3);
    Tap(Card(1)->gameObject());
    ASSERT_TRUE(PumpUntil([] { return engine::GameObject::FindObjectOfType<SerialContentController>() != nullptr; }, 60));
    auto* serial = engine::GameObject::FindObjectOfType<SerialContentController>();
    ASSERT_EQ(serial->SeriesContainer->childCount(), 3u);
    auto* episode = serial->SeriesContainer->children()[1]->GetComponent<SerieController>();
    ASSERT_TRUE(PumpUntil([episode] { return static_cast<bool>(episode->Cover->sprite); }, 600));
    Frames(2);
    Page("serial_page");
    Tap(episode->gameObject());
    WatchFilmToItsEnd(false);
    Back();
    Back();
    Frames(2);

    // Audiobooks: the page with its tracks; a track downloads into the cache and plays.
    OpenMediaCategory(43, 4);
    Tap(Card(0)->gameObject());
    ASSERT_TRUE(PumpUntil([] { return engine::GameObject::FindObjectOfType<AudioContentController>() != nullptr; }, 60));
    auto* book = engine::GameObject::FindObjectOfType<AudioContentController>();
    EXPECT_EQ(book->description->text(), "Zumrad va Qimmat Track list");
    ASSERT_EQ(book->audioContentHolder->childCount(), 2u);
    auto* row = book->audioContentHolder->children()[0]->GetComponent<sngAudioContentPrefabController>();
    Frames(2);
    Page("audiobook_page");
    Tap(row->gameObject());
    EXPECT_TRUE(row->playButton->activeSelf());
    auto* player = book->GetComponent<engine::AudioStreamPlayer>();
    ASSERT_TRUE(PumpUntil([player] { return player->isPlaying(); }, 600)) << "the track never played";
    ASSERT_EQ(player->entries().size(), 1u);
    EXPECT_EQ(player->entries()[0].displayName, "Audiobooks") << "named by the section title";
    EXPECT_TRUE(std::filesystem::exists(player->currentClip()->file)) << "the track is in the cache folder";
    Frames(2);
    Page("audiobook_playing");
    Back();
    Back();
  }

  // A new player's launcher header: the login-creation window, the profile window, the wheel
  // turned after its advert, the daily reward, an advert watched for a life, then sign-out and
  // a sign-in with the login just created.
  void HeaderRoad() {
    const int player = FirstStartToTheLauncher();
    ASSERT_GT(player, 0);
    auto& ads = static_cast<engine::FakeAds&>(engine::Device::Ads());
    const std::string header = "Launcher Canvas/Launcher/Main Screen/Top Block/";
    const std::string menu = "Launcher Canvas/Launcher/Main Screen/Up Menu/";
    ASSERT_NE(engine::GameObject::Find(header + "Player Profile"), nullptr) << "no player card in the header";
    ASSERT_NE(app::rewards::PlayerLives::Instance, nullptr) << "no lives counter in the header";
    EXPECT_EQ(app::rewards::PlayerLives::Instance->livesCountLabel->text(), app::rewards::PlayerLives::Unlimited);
    ASSERT_NE(app::rewards::PlayerScore::Instance, nullptr) << "no coins label in the header";

    // A quick registration has no login yet: the card opens the login-creation window.
    Tap(engine::GameObject::Find(header + "Player Profile"));
    ASSERT_TRUE(PumpUntil([] { return Shown<app::accounts::LoginCreationPage>(); }, 600)) << "no login-creation window";
    auto* page = engine::GameObject::FindObjectOfType<app::accounts::LoginCreationPage>();
    const std::string login = "header_kid", password = "Secret123";
    page->loginInput->setText(login);
    page->passwordInput->setText(password);
    page->passwordConfirmInput->setText(password);
    Frames(2);
    Page("login_creation");
    Tap(page->gameObject()->FindChild("Save Button"));
    ASSERT_TRUE(PumpUntil([] { return !Shown<app::accounts::LoginCreationPage>(); }, 600)) << "the window stayed";
    ASSERT_TRUE(PumpUntil([&login] { return app::profile::PlayerProfile::Profile && app::profile::PlayerProfile::Profile->login == login; }));

    // Now the card opens the profile window.
    Tap(engine::GameObject::Find(header + "Player Profile"));
    ASSERT_TRUE(PumpUntil([] { return Shown<app::profile::PlayerIdLabel>(2); }, 600)) << "no profile window";
    // The form keeps its controls, the close button among them, off until its own fetch is in.
    ASSERT_TRUE(PumpUntil([] {
      auto* form = engine::GameObject::FindObjectOfType<app::profile::ProfilePage>();
      return form && form->filled();
    })) << "the profile form was never filled";
    Frames(70);  // the name label waits a second for its own fetch
    Page("profile_window");
    Tap(engine::GameObject::Find("Launcher Canvas/Windows/Profile Page/Shade/Panel/Close Button"));
    EXPECT_FALSE(Shown<app::profile::PlayerIdLabel>(2)) << "the profile window did not close";

    // The wheel turns after its advert and lands on the backend's sector.
    Tap(engine::GameObject::Find(menu + "Fortune Wheel Button"));
    ASSERT_TRUE(app::rewards::FortuneWheelManager::Current) << "no wheel window";
    engine::Ref<app::rewards::FortuneWheelManager> wheel(app::rewards::FortuneWheelManager::Current.get());
    Frames(2);
    Page("fortune_wheel");
    ads.SetReady("RouleteRewardedAd", true);
    Tap(wheel->TurnButton->gameObject());
    ASSERT_TRUE(PumpUntil([&wheel] { return wheel && Shown(wheel->panelForText); }, 900)) << "the wheel gave no prize";
    EXPECT_FALSE(wheel->text->text().empty());
    Page("wheel_prize");
    Tap(wheel->panelForText->FindChild("OK Button"));
    EXPECT_FALSE(Shown(wheel->wheelWindow));

    // The daily reward window, and its close button.
    Tap(engine::GameObject::Find(menu + "Daily Reward Button"));
    auto* daily = engine::GameObject::FindObjectOfType<app::rewards::DailyRewardPanel>();
    ASSERT_NE(daily, nullptr) << "no daily reward window";
    Frames(30);
    Page("daily_reward");
    engine::Ref<engine::GameObject> dailyWindow(daily->transform()->parent()->gameObject());
    Tap(daily->gameObject()->FindChild("Close Button"));
    EXPECT_FALSE(dailyWindow && dailyWindow->activeInHierarchy());

    // An advert watched to its end fills the lives.
    app::rewards::PlayerLives::Instance->livesCount = 1;
    ads.SetReady("rewardedVideo", true);
    Tap(engine::GameObject::Find(header + "Advert Life Button"));
    ASSERT_TRUE(PumpUntil([] { return app::rewards::PlayerLives::Instance && app::rewards::PlayerLives::Instance->livesCount == 5; }, 300))
        << "the advert gave no life";
    EXPECT_NE(std::find(ads.Shown().begin(), ads.Shown().end(), "rewardedVideo"), ads.Shown().end());

    // Sign out, then in again with the new login.
    Tap(engine::GameObject::Find(header + "Logout Button"));
    ASSERT_TRUE(WaitForScene(kStart)) << "sign-out did not return to the start scene";
    EXPECT_FALSE(core::rest::AccessTokenCache::HasAccessToken());
    ASSERT_TRUE(PumpUntil([] { return Gate() && Gate()->stage() == Stage::SignInPages; }));
    Tap(StartUi("Sign-in Pages/Quick Registration Page/Login Link"));
    auto* loginPage = engine::GameObject::FindObjectOfType<app::accounts::LoginPage>();
    ASSERT_NE(loginPage, nullptr);
    loginPage->loginInput->setText(login);
    loginPage->passwordInput->setText(password);
    Frames(2);
    Page("sign_in");
    Tap(StartUi("Sign-in Pages/Login Page/Sign In Button"));
    ASSERT_TRUE(WaitForScene(kLauncher)) << "signing in again did not open the launcher";
    ASSERT_TRUE(PumpUntil([] { return app::profile::PlayerProfile::Profile.has_value(); }));
    EXPECT_EQ(app::profile::PlayerProfile::Profile->playerId, player);
    Frames(70);
    Page("launcher_again");
  }

  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  std::unique_ptr<test_backend::Server> backend;

 private:
  std::optional<kl::test::TempAppData> appData_;
};

}  // namespace e2e
