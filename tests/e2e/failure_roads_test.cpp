// Roads through failures against the local backend, its faults and a stop and restart of it: two
// children playing offline on one device, a returning child who starts offline, a post the
// backend fails three times, and a film and a track that cannot be fetched. The desktop run keeps
// a picture of what the child sees at each failure.
#include <algorithm>

#include "app/accounts/login_page.h"
#include "app/media_library/sng_audio_content_prefab_controller.h"
#include "core/lesson_stats/statistics_outbox.h"
#include "engine/audio_stream/audio_stream_player.h"
#include "tests/e2e/desktop_pictures.h"
#include "tests/e2e/road_fixture.h"

namespace e2e {
namespace {

using core::lesson_stats::StatisticsOutbox;

class FailureRoads : public RoadFixture {
 protected:
  void SetUp() override {
    RoadFixture::SetUp();
    if (pictures_ && !window.Open()) GTEST_SKIP() << "no offscreen video with OpenGL 3.3 here";
  }
  void TearDown() override {
    window.Close();
    RoadFixture::TearDown();
  }
  void Frame() override {
    if (window.opened()) window.Frame();
    else host.Step();
  }
  void Page(const std::string& name) override {
    if (window.opened()) window.Page(name);
  }

  // A child registered earlier, signed in from the stored credentials by the start scene.
  void SignInStored(const core::rest::AuthorizationData& data) {
    core::rest::AccessTokenCache::SetAuthorizationData(data);
    core::rest::RestClient::Reset();  // a fresh process sends no header yet
    engine::PlayerPrefs::SetString(app::start_gate::AuthorizationUI::TermsAcceptedKey, "True");
    engine::PlayerPrefs::Save();
    engine::SceneManager::LoadSceneAsync(0);
    ASSERT_TRUE(WaitForScene(kLauncher)) << "the stored sign-in did not open the launcher";
    ASSERT_TRUE(PumpUntil([] { return app::profile::PlayerProfile::Profile.has_value(); }));
  }
  // The stage sample from the launcher: its first, scored stage won, then the exit, which posts.
  void PlayOneStageAndLeave() {
    OpenMathLesson(kSampleStagesId, kBootstrap);
    CheckShellAndPressIntro();
    ASSERT_TRUE(WaitForStage(0));
    WinTapStage();
    ASSERT_TRUE(PumpUntil([] { return LessonStatistic::Score == 1; }, 60));
    ExitToTheLauncher();
    Frames(30);
  }
  void SignOut() {
    Tap(engine::GameObject::Find("Launcher Canvas/Launcher/Main Screen/Top Block/Logout Button"));
    ASSERT_TRUE(WaitForScene(kStart)) << "sign-out did not return to the start scene";
    ASSERT_TRUE(PumpUntil([] { return Gate() && Gate()->stage() == Stage::SignInPages; }));
  }
  static std::vector<int> KeptPlayers() {
    std::vector<int> out;
    for (const auto& e : StatisticsOutbox::Load()) out.push_back(e.playerId.value_or(0));
    return out;
  }
  // Simulated seconds of frames; replies are taken as they come.
  void PassSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      engine::HttpClient::Shared().WaitForActivity(1);
      Frame();
    }
  }

  bool pictures_ = false;
  DesktopPictures window;
};

class FailureRoadsWithPictures : public FailureRoads {
 protected:
  void SetUp() override {
    pictures_ = true;
    FailureRoads::SetUp();
  }
};

// Child A plays two lessons while the backend is away and signs out; child B registers and plays
// one. Each run is stored once, under the child who played it.
TEST_F(FailureRoads, TwoChildrenOfflineOnOneDeviceEachRunStoredUnderItsChild) {
  auto a = kl::test::RegisterPlayer(host, "offline_child_a");
  ASSERT_TRUE(a);
  const int childA = backend->PlayerIdForLogin("offline_child_a").value_or(0);
  SignInStored(*a);
  if (HasFatalFailure()) return;

  const int port = backend->Port();
  backend->Stop();
  PlayOneStageAndLeave();
  PlayOneStageAndLeave();
  if (HasFatalFailure()) return;
  EXPECT_EQ(KeptPlayers(), (std::vector<int>{childA, childA}));
  SignOut();
  if (HasFatalFailure()) return;
  backend->Start(port);

  // Child B's quick registration and one lesson.
  const std::string quick = "Sign-in Pages/Quick Registration Page/";
  Tap(StartUi(quick + "Boy Button"));
  Tap(StartUi(quick + "Start Button"));
  ASSERT_TRUE(WaitForScene(kLauncher));
  ASSERT_TRUE(PumpUntil([] { return app::profile::PlayerProfile::Profile.has_value(); }));
  const int childB = app::profile::PlayerProfile::Profile->playerId;
  ASSERT_NE(childB, childA);
  PlayOneStageAndLeave();
  if (HasFatalFailure()) return;
  const auto rowsB = RowsOnceThere(childB, 1);
  ASSERT_EQ(rowsB.size(), 1u) << "the new child's run is not held back behind another child's";
  EXPECT_EQ(rowsB[0].exerciseId, kSampleStagesId);
  EXPECT_TRUE(backend->Statistics(childA).empty()) << "A's runs went under B's session";
  EXPECT_EQ(KeptPlayers(), (std::vector<int>{childA, childA})) << "A's runs are kept across sign-outs";

  // A signs in again with the login page: A's runs go under A.
  SignOut();
  if (HasFatalFailure()) return;
  Tap(StartUi(quick + "Login Link"));
  auto* loginPage = engine::GameObject::FindObjectOfType<app::accounts::LoginPage>();
  ASSERT_NE(loginPage, nullptr);
  loginPage->loginInput->setText("offline_child_a");
  loginPage->passwordInput->setText("pass-offline_child_a");
  Tap(StartUi("Sign-in Pages/Login Page/Sign In Button"));
  ASSERT_TRUE(WaitForScene(kLauncher));
  const auto rowsA = RowsOnceThere(childA, 2);
  ASSERT_EQ(rowsA.size(), 2u);
  for (const auto& row : rowsA) EXPECT_EQ(row.exerciseId, kSampleStagesId);
  EXPECT_EQ(backend->Statistics(childB).size(), 1u) << "stored once";
  EXPECT_TRUE(StatisticsOutbox::Load().empty());
}

// A returning child starts with the backend away: the no-connection page, never the new-child
// page; once the backend is back the stored session signs in and no second player is made.
TEST_F(FailureRoadsWithPictures, AReturningChildOfflineThenOnlineIsSignedInAsThemselves) {
  auto data = kl::test::RegisterPlayer(host, "returning_offline");
  ASSERT_TRUE(data);
  const int player = backend->PlayerIdForLogin("returning_offline").value_or(0);
  core::rest::AccessTokenCache::SetAuthorizationData(*data);
  core::rest::RestClient::Reset();
  engine::PlayerPrefs::SetString(app::start_gate::AuthorizationUI::TermsAcceptedKey, "True");
  engine::PlayerPrefs::Save();
  const size_t requestsBefore = backend->Requests().size();
  const int port = backend->Port();
  backend->Stop();

  engine::SceneManager::LoadSceneAsync(0);
  ASSERT_TRUE(PumpUntil([] { return Gate() != nullptr; }, 30));
  ASSERT_TRUE(WaitForTheCover());
  ASSERT_TRUE(PumpUntil([] { return Gate()->stage() == Stage::WaitingForBackend; }));
  PassSeconds(7);
  ASSERT_TRUE(PumpUntil([] { return Gate()->stage() == Stage::WaitingForBackend; }));
  EXPECT_TRUE(Shown(Gate()->internetNotReachable)) << "the child is told there is no connection";
  EXPECT_TRUE(Shown(Gate()->loadingScreen)) << "the new-child page stays covered";
  Frames(2);
  Page("returning_child_no_connection");

  backend->Start(port);
  ASSERT_TRUE(WaitForScene(kLauncher)) << "not signed in once the backend answered";
  ASSERT_TRUE(PumpUntil([] { return app::profile::PlayerProfile::Profile.has_value(); }));
  EXPECT_EQ(app::profile::PlayerProfile::Profile->playerId, player);
  Frames(30);
  Page("returning_child_signed_in");
  const auto requests = backend->Requests();
  for (size_t i = requestsBefore; i < requests.size(); ++i)
    EXPECT_NE(requests[i].endpoint.rfind("auth/signup", 0), 0u) << "a second player was registered";
}

// The exit's post fails three times; the timer alone delivers it, while nothing else is asked.
TEST_F(FailureRoads, APostFailingThreeTimesIsDeliveredByTheTimer) {
  const int player = ReturningPlayerToTheLauncher("timer_child");
  ASSERT_GT(player, 0);
  Frames(120);  // the launcher's own requests are answered
  test_backend::Fault f;
  f.endpoint = "statistic";
  f.httpStatus = 503;
  f.times = 3;
  backend->InjectFault(f);
  PlayOneStageAndLeave();
  if (HasFatalFailure()) return;
  PassSeconds(3);  // the launcher settles again
  const size_t settled = backend->Requests().size();
  ASSERT_TRUE(PumpUntil([&] { return !backend->Statistics(player).empty(); }, 60 * 60));
  EXPECT_EQ(backend->Statistics(player).size(), 1u);
  const auto requests = backend->Requests();
  for (size_t i = settled; i < requests.size(); ++i)
    EXPECT_EQ(requests[i].endpoint, "statistic") << "another request was made meanwhile";
  const auto posts = std::count_if(requests.begin(), requests.end(), [](const auto& r) { return r.endpoint == "statistic"; });
  EXPECT_EQ(posts, 4) << "three refused posts and the one delivered";
  EXPECT_TRUE(StatisticsOutbox::Load().empty());
  EXPECT_FALSE(core::lesson_stats::ServerRequests::RetryScheduled()) << "the timer stops with the outbox empty";
}

// A film whose file cannot be fetched says so with its close button; a track whose download
// failed says so on its row, and a press fetches it again.
TEST_F(FailureRoadsWithPictures, AFilmAndATrackThatCannotBeFetchedTellTheChild) {
  using namespace app::media_library;
  UseTheShippedCatalogue();
  ASSERT_GT(ReturningPlayerToTheLauncher("media_failures"), 0);
  test_backend::Fault missing;
  missing.endpoint = "media";
  missing.httpStatus = 404;
  backend->InjectFault(missing);

  OpenMediaCategory(40, 62);
  Tap(Card(0)->gameObject());
  ASSERT_TRUE(PumpUntil([] { return engine::GameObject::FindObjectOfType<VideoContentController>() != nullptr; }, 60));
  auto* filmPage = engine::GameObject::FindObjectOfType<VideoContentController>();
  Tap(filmPage->Play->gameObject());
  ASSERT_TRUE(PumpUntil([] { return Film() != nullptr; }, 60));
  engine::Ref<VideoController> player(Film()->GetComponent<VideoController>());
  ASSERT_TRUE(player);
  ASSERT_TRUE(PumpUntil([&player] { return player && player->failed(); }, 1800)) << "the film's failure went unheard";
  Frames(30);
  EXPECT_FALSE(Shown(engine::Ref<engine::GameObject>(player->Loading->gameObject()))) << "\"Loading\" for ever";
  ASSERT_TRUE(Shown(player->errorMessage));
  auto* message = player->errorMessage->GetComponentInChildren<engine::Text>();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text(), "Этот фильм не получается показать. Закрой его и выбери другой.");
  ASSERT_TRUE(Shown(player->closeButton)) << "no way out";
  Page("film_cannot_be_played");
  // In the child's language: the message follows a change of language.
  auto& localization = core::localization::Localization::Instance();
  localization.ChangeLocale(core::localization::Locale::En);
  Frames(2);
  EXPECT_EQ(message->text(), "This film cannot be played. Close it and pick another one.");
  Page("film_cannot_be_played_en");
  localization.ChangeLocale(core::localization::Locale::Ru);
  Frames(300);  // the controls' timer does not take the close button away
  EXPECT_TRUE(Shown(player->closeButton));
  Tap(player->closeButton.get());
  ASSERT_TRUE(PumpUntil([&player] { return !player; }, 60)) << "the close button did not close the player";
  EXPECT_TRUE(Shown(Launcher()->mainScreen));
  Back();
  Back();
  Frames(2);

  OpenMediaCategory(43, 4);
  Tap(Card(0)->gameObject());
  ASSERT_TRUE(PumpUntil([] { return engine::GameObject::FindObjectOfType<AudioContentController>() != nullptr; }, 60));
  auto* book = engine::GameObject::FindObjectOfType<AudioContentController>();
  engine::Ref<sngAudioContentPrefabController> row(
      book->audioContentHolder->children()[0]->GetComponent<sngAudioContentPrefabController>());
  Frames(2);
  Tap(row->gameObject());
  ASSERT_TRUE(PumpUntil([&row] { return row && row->downloadFailed(); }, 1800)) << "the failed download went unshown";
  EXPECT_FALSE(row->playButton->activeSelf()) << "a play icon that does nothing";
  EXPECT_TRUE(row->downloadButton->activeSelf());
  EXPECT_EQ(row->failedMark->GetComponent<engine::Text>()->text(), "Не удалось загрузить. Нажми ещё раз");
  Frames(2);
  Page("track_could_not_download");

  backend->ClearFaults();
  Tap(row->gameObject());
  auto* audio = book->GetComponent<engine::AudioStreamPlayer>();
  ASSERT_TRUE(PumpUntil([audio] { return audio->isPlaying(); }, 1800)) << "the press did not fetch the track again";
  EXPECT_FALSE(row->downloadFailed());
  EXPECT_TRUE(row->playButton->activeSelf());
  Frames(2);
  Page("track_playing_after_retry");
  Back();
  Back();
}

}  // namespace
}  // namespace e2e
