/*
 * Runs the start scene against a local test backend and checks where the start gate ends up and
 * which pages it shows there. A test usually arranges the stored terms, a stored sign-in,
 * reachability or a backend fault first, because StartApp sets the gate going; it then pumps
 * frames until a stage or scene is reached. A stored session leads to the launcher, while a failed
 * check leads to the sign-in pages, the update page or a wait for the backend. The stored
 * credentials are expected to outlive failed starts. The version comparison is also tested by
 * itself, without a scene.
 */
#include <fstream>
#include <sstream>

#include "app/start_gate/app_version.h"
#include "core/localization/locale.h"
#include "engine/content/assets.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "core/shell/on_scene_openning.h"
#include "tests/app/start_gate/start_scene_fixture.h"
#include "tools/test_backend/faults/Fault.h"

namespace app::start_gate::test {
namespace {

using Stage = AuthorizationUI::Stage;

// Versions are compared as decimal numbers, not part by part, so "1.10" is 1.1 and older than
// "1.9". Equal values are valid, outer spaces are ignored and a comma groups thousands, so "1,000"
// is 1000. If either text is not a number, the result is empty, which differs from false: the gate
// asks for an update only on false.
TEST(AppVersion, ReadsBothTextsAsInvariantNumbers) {
  struct Case {
    const char* app;
    const char* backend;
    std::optional<bool> valid;
  } cases[] = {
      {"1.10", "1.9", false},  // 1.1 < 1.9
      {"1.5", "1.50", true},   {"2.0", "1.99", true},  {"2", "1.99", true},
      {" 1.5 ", "1.5", true},  {"1,000", "999", true}, {"1.0", "1.2.3", std::nullopt},
      {"1.2.3", "1.0", std::nullopt}, {"1.0", "", std::nullopt}, {"v1", "1.0", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(IsAppVersionValid(c.app, c.backend), c.valid) << c.app << " vs " << c.backend;
}

TEST_F(StartSceneFixture, FirstStartWaitsForAConnectionThenOffersTermsAndLanguage) {
  // Set before StartApp so that the gate finds no connection at its very first look.
  engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
  StartApp();
  AuthorizationUI* gate = Gate();
  host.Step(300);  // five seconds: the wait has no time limit
  EXPECT_EQ(gate->stage(), Stage::WaitingForConnection);
  EXPECT_TRUE(Shown(gate->internetNotReachable));
  EXPECT_TRUE(Shown(gate->loadingScreen));
  EXPECT_FALSE(Shown(gate->termsOfUsePage));
  // These are read while the gate is still waiting, so the start-up settings must not depend on a
  // connection.
  EXPECT_EQ(engine::Device::Platform().TargetFrameRate(), -1);
  EXPECT_EQ(engine::Device::Platform().VSyncCount(), 1);
  EXPECT_FALSE(engine::Device::Platform().Analytics().analytics);

  // Carrier data alone is enough.
  engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  ASSERT_TRUE(WaitForStage(Stage::SignInPages));
  EXPECT_FALSE(Shown(gate->internetNotReachable));
  EXPECT_FALSE(Shown(gate->loadingScreen));
  EXPECT_EQ(AuthorizationUI::LauncherSceneName, "Launcher2020");
  ASSERT_TRUE(Shown(gate->termsOfUsePage));
  ASSERT_TRUE(Shown(gate->selectLanguagePage));
  // Compares pointers: the static must hold the very sprite of the loading screen, not just one
  // that looks the same.
  EXPECT_EQ(core::shell::OnSceneOpenning::imagefromAnotherScen.get(),
            gate->loadingScreen->GetComponent<engine::Image>()->sprite.get());

  Click(Ui("Terms Of Use Page/Accept Button"));
  EXPECT_FALSE(Shown(gate->termsOfUsePage));
  EXPECT_TRUE(Shown(gate->selectLanguagePage)) << "accepting leaves the language page alone";
  EXPECT_EQ(engine::PlayerPrefs::GetString(AuthorizationUI::TermsAcceptedKey), "True");
  // Reads the file itself, since GetString could answer from memory even if nothing had been
  // written to disk.
  std::ifstream saved(engine::PlayerPrefs::FilePath());
  std::stringstream text;
  text << saved.rdbuf();
  EXPECT_NE(text.str().find("TermsOfUseAccepted"), std::string::npos) << "saved at once";

  Click(Ui("Language Page/Uzbek Button"));
  EXPECT_EQ(core::localization::Localization::Instance().currentLocale, core::localization::Locale::Uz);
  Click(Ui("Language Page/Close Button"));
  EXPECT_FALSE(Shown(gate->selectLanguagePage));
  // The sign-in page behind the language page must take on the chosen language without a restart.
  EXPECT_EQ(LabelOf(Ui("Sign-in Pages/Quick Registration Page/Title")), "Sen kimsan?");
  EXPECT_EQ(ActiveScene(), "Start");
}

// The terms page links to the full terms, a page of the backend the app is configured with;
// the link is finger-sized and the page stays up for the child to accept.
TEST_F(StartSceneFixture, TheTermsPageLinksToTheFullTermsOnTheBackend) {
  StartApp();
  ASSERT_TRUE(WaitForStage(Stage::SignInPages));
  engine::GameObject* link = Ui("Terms Of Use Page/Full Terms Link");
  ASSERT_NE(link, nullptr) << "the terms page has no link to the full terms";
  EXPECT_FALSE(LabelOf(link).empty());
  Click(link);
  // Comparing the whole list also proves that one click opens one page and nothing else was opened
  // before.
  EXPECT_EQ(platform_->OpenedUrls(), std::vector<std::string>{backend->BaseUrl() + "terms"});
  EXPECT_TRUE(Shown(Gate()->termsOfUsePage)) << "the terms wait to be accepted";
}

// The stored acceptance suppresses the language page as well as the terms page; the first start
// shows both.
TEST_F(StartSceneFixture, TermsAlreadyAcceptedShowNoTermsPages) {
  AcceptTermsEarlier();
  StartApp();
  ASSERT_TRUE(WaitForStage(Stage::SignInPages));
  EXPECT_FALSE(Shown(Gate()->termsOfUsePage));
  EXPECT_FALSE(Shown(Gate()->selectLanguagePage));
  EXPECT_FALSE(Shown(Gate()->internetNotReachable));
}

TEST_F(StartSceneFixture, SecondStartSignsInWithTheStoredCredentials) {
  AcceptTermsEarlier();
  SignUp("second_start");
  StartApp();
  EXPECT_TRUE(Shown(Gate()->loadingScreen));
  // Stops at either outcome, so a sign-in that fails ends the wait at once and the assertion below
  // names the problem. Gate() is checked for null because the start scene may be gone while the
  // launcher loads.
  ASSERT_TRUE(PumpUntil([&] {
    if (ActiveScene() == "Launcher2020") return true;
    if (Gate() && Gate()->stage() == Stage::SignInPages) return true;
    return false;
  }));
  ASSERT_EQ(ActiveScene(), "Launcher2020") << "the stored sign-in did not open the launcher";
  ASSERT_TRUE(app::profile::PlayerProfile::Profile.has_value());
  EXPECT_EQ(app::profile::PlayerProfile::Profile->login, "second_start");
}

// The backend answers here, but with a refusal in a well-formed reply. The gate gives up on this
// sign-in without a toast, yet leaves the stored token alone, so a later start can try it again.
TEST_F(StartSceneFixture, RefusedProfileFetchKeepsCredentialsAndHandsOverToTheSignInPages) {
  AcceptTermsEarlier();
  SignUp("refused_profile");
  const std::string token = core::rest::AccessTokenCache::AccessToken();
  test_backend::Fault f;
  f.endpoint = "people/profile";
  f.method = "GET";
  f.status = "Error";
  f.message = "Profile unavailable";
  backend->InjectFault(f);
  StartApp();
  ASSERT_TRUE(WaitForStage(Stage::SignInPages));
  EXPECT_FALSE(Shown(Gate()->loadingScreen));
  EXPECT_EQ(ActiveScene(), "Start");
  EXPECT_EQ(core::rest::AccessTokenCache::AccessToken(), token);
  EXPECT_FALSE(app::profile::PlayerProfile::Profile.has_value());
  EXPECT_FALSE(ToastText().has_value()) << "no message for a refused profile";
  EXPECT_TRUE(Interactable(Ui("Sign-in Pages/Quick Registration Page/Start Button")));
}

// Both faults still deliver an answer, which is what sends the gate to the sign-in pages. When no
// answer arrives at all, it waits for the backend instead, as the next test shows.
TEST_F(StartSceneFixture, StoredSignInWhoseProfileCallCannotCompleteEndsOnTheSignInPages) {
  struct Case {
    const char* name;
    test_backend::Fault fault;
  } cases[] = {
      {"reply that is no envelope", [] { test_backend::Fault f; f.body = test_backend::Fault::Body::NonJson; return f; }()},
      {"server error", [] { test_backend::Fault f; f.httpStatus = 500; return f; }()},
  };
  AcceptTermsEarlier();
  SignUp("profile_fails");
  const std::string token = core::rest::AccessTokenCache::AccessToken();
  // The cases share one sign-up, so the second is only meaningful because the first leaves the
  // stored token in place. The loop variable is not const, as the endpoint and method are filled
  // in here.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    backend->ClearFaults();
    c.fault.endpoint = "people/profile";
    c.fault.method = "GET";
    backend->InjectFault(c.fault);
    StartApp();
    ASSERT_TRUE(WaitForStage(Stage::SignInPages));
    EXPECT_FALSE(Shown(Gate()->loadingScreen)) << "never left on the loading screen";
    EXPECT_EQ(ActiveScene(), "Start");
    EXPECT_EQ(core::rest::AccessTokenCache::AccessToken(), token) << "the credentials are kept";
    EXPECT_TRUE(Interactable(Ui("Sign-in Pages/Quick Registration Page/Start Button")));
  }
}

// A returning child whose backend cannot be reached is never offered the new-child page: the
// no-connection page stays until the backend answers, then the stored session signs in.
TEST_F(StartSceneFixture, AStoredSignInWaitsOnTheNoConnectionPageUntilTheBackendAnswers) {
  struct Case {
    const char* name;
    std::function<void(test_backend::Server&)> breakIt;
    std::function<void(test_backend::Server&)> mendIt;
  };
  // Remembered when the backend stops, so that it comes back on the same port; the app keeps
  // calling the address it was given.
  int port = 0;
  const Case cases[] = {
      {"backend stopped", [&port](test_backend::Server& b) { port = b.Port(); b.Stop(); },
       [&port](test_backend::Server& b) { b.Start(port); }},
      {"profile reply broken off",
       [](test_backend::Server& b) {
         test_backend::Fault f;
         f.endpoint = "people/profile";
         f.method = "GET";
         // The connection breaks without a reply, which counts as an unreachable backend and not
         // as a refusal.
         f.dropConnection = true;
         b.InjectFault(f);
       },
       [](test_backend::Server& b) { b.ClearFaults(); }},
      {"version reply broken off",
       [](test_backend::Server& b) {
         // The version call comes under the same rule: losing it must also lead to the wait, even
         // though the profile call itself would work.
         test_backend::Fault f;
         f.endpoint = "appversion/current";
         f.dropConnection = true;
         b.InjectFault(f);
       },
       [](test_backend::Server& b) { b.ClearFaults(); }},
  };
  AcceptTermsEarlier();
  SignUp("offline_returning");
  const std::string token = core::rest::AccessTokenCache::AccessToken();
  // Taken after SignUp, so its own registration request is left out of the check at the end.
  const size_t requestsBefore = backend->Requests().size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case ended signed in. Clearing the client and the profile makes this start
    // begin like a new process, with only the stored session to go on.
    core::rest::RestClient::Reset();
    app::profile::PlayerProfile::ClearProfile();
    c.breakIt(*backend);
    StartApp();
    ASSERT_TRUE(WaitForStage(Stage::WaitingForBackend));
    host.StepSeconds(10);  // a few tries
    // Asked again after ten seconds of failed tries: the gate must not have drifted on to the
    // sign-in pages.
    ASSERT_TRUE(WaitForStage(Stage::WaitingForBackend));
    EXPECT_TRUE(Shown(Gate()->internetNotReachable)) << "the child is told there is no connection";
    EXPECT_TRUE(Shown(Gate()->loadingScreen)) << "the new-child page stays covered";
    EXPECT_EQ(ActiveScene(), "Start");
    c.mendIt(*backend);
    // Nothing is clicked or restarted after the backend returns, so the gate has to retry by
    // itself, within 1200 frames.
    ASSERT_TRUE(PumpUntil([] { return ActiveScene() == "Launcher2020"; }, 1200)) << "not signed in once back";
    ASSERT_TRUE(app::profile::PlayerProfile::Profile.has_value());
    EXPECT_EQ(app::profile::PlayerProfile::Profile->login, "offline_returning");
    EXPECT_EQ(core::rest::AccessTokenCache::AccessToken(), token) << "the stored session was kept";
  }
  const auto requests = backend->Requests();
  // Searching backwards from position 0 can only match at the start, so a result of 0 means that
  // the endpoint begins with "auth/signup".
  for (size_t i = requestsBefore; i < requests.size(); ++i)
    EXPECT_NE(requests[i].endpoint.rfind("auth/signup", 0), 0u) << "a second player was registered";
}

// Without a stored session the gate does not wait: the sign-in pages are the way on.
TEST_F(StartSceneFixture, WithoutAStoredSessionAnUnreachableBackendEndsOnTheSignInPages) {
  AcceptTermsEarlier();
  backend->Stop();
  StartApp();
  ASSERT_TRUE(WaitForStage(Stage::SignInPages));
  EXPECT_FALSE(Shown(Gate()->loadingScreen));
  EXPECT_FALSE(Shown(Gate()->internetNotReachable));
}

// HasAccessToken still holds at the end, so the presence of an access token alone must not be
// enough to start a profile call.
TEST_F(StartSceneFixture, CorruptedStoredTokenMakesNoProfileCall) {
  AcceptTermsEarlier();
  core::rest::AuthorizationData data = SignUp("corrupted");
  data.refreshToken = "";
  core::rest::AccessTokenCache::SetAuthorizationData(data);
  // The delay turns an unwanted call into a failed wait: 20 s is longer than WaitForStage pumps
  // for.
  test_backend::Fault f;  // a profile call would hang far past the test's frames
  f.endpoint = "people/profile";
  f.delay = std::chrono::milliseconds(20000);
  backend->InjectFault(f);
  StartApp();
  ASSERT_TRUE(WaitForStage(Stage::SignInPages));
  EXPECT_FALSE(Shown(Gate()->loadingScreen));
  EXPECT_TRUE(core::rest::AccessTokenCache::HasAccessToken()) << "the entries stay as they are";
}

TEST_F(StartSceneFixture, OlderAppShowsTheUpdatePageWhoseButtonOpensTheStore) {
  AcceptTermsEarlier();
  SignUp("old_app");
  // As numbers this is 1.1 against 1.9, so the app counts as older although its second part is the
  // larger one.
  platform_->SetAppVersion("1.10");
  backend->SetAppVersion("1.9");
  StartApp();
  ASSERT_TRUE(WaitForStage(Stage::UpdateRequired));
  // The stored session could sign in, so extra frames give a wrong sign-in time to show itself.
  host.Step(60);
  EXPECT_TRUE(Shown(Gate()->updateAppPage));
  EXPECT_TRUE(Shown(Gate()->loadingScreen)) << "the loading screen stays under the update page";
  EXPECT_EQ(Gate()->stage(), Stage::UpdateRequired) << "no sign-in after an update is required";
  EXPECT_EQ(ActiveScene(), "Start");
  Click(Ui("Update Page/Update Button"));
  ASSERT_EQ(platform_->OpenedUrls().size(), 1u);
  EXPECT_EQ(platform_->OpenedUrls()[0], kStorePage);
}

// A stored session is present in each case, yet a version check that yields no verdict must
// neither open the launcher nor claim that an update is needed.
TEST_F(StartSceneFixture, VersionCheckThatCannotCompleteEndsOnTheSignInPages) {
  struct Case {
    const char* name;
    std::function<void(test_backend::Server&)> arrange;
  } cases[] = {
      {"unreadable version", [](test_backend::Server& b) { b.SetAppVersion("1.2.3"); }},
      {"reply that is no envelope",
       [](test_backend::Server& b) {
         test_backend::Fault f;
         f.endpoint = "appversion/current";
         f.body = test_backend::Fault::Body::NonJson;
         b.InjectFault(f);
       }},
      {"no data",
       [](test_backend::Server& b) {
         test_backend::Fault f;
         f.endpoint = "appversion/current";
         f.status = "Error";
         b.InjectFault(f);
       }},
  };
  AcceptTermsEarlier();
  SignUp("version_check");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    backend->ClearFaults();
    // Faults and the version are separate settings: without this line, the "1.2.3" of the first
    // case would stay on the backend and hide what the later faults do.
    backend->SetAppVersion("1.0");
    c.arrange(*backend);
    StartApp();
    ASSERT_TRUE(WaitForStage(Stage::SignInPages));
    EXPECT_FALSE(Shown(Gate()->loadingScreen)) << "never left on the loading screen";
    EXPECT_FALSE(Shown(Gate()->updateAppPage));
    EXPECT_EQ(ActiveScene(), "Start");
  }
}

// A version reply cut at the size cap is logged with the cap and its size, not as a missing field.
TEST_F(StartSceneFixture, AVersionReplyCutAtTheCapNamesTheCapAndTheSize) {
  AcceptTermsEarlier();
  // Set before the start so that the version reply is the one that gets cut; 16 bytes are too few
  // for its envelope.
  engine::HttpClient::Shared().SetMaxReplyBytes(16);
  engine::LogCapture log;
  StartApp();
  ASSERT_TRUE(WaitForStage(Stage::SignInPages));
  // The client is shared by the whole process, so the normal cap has to be put back for later
  // tests.
  engine::HttpClient::Shared().SetMaxReplyBytes(engine::HttpClientSettings::kDefaultMaxReplyBytes);
  EXPECT_TRUE(log.ContainsSubstring("is larger than the cap of 16 bytes")) << "the cap is named";
  EXPECT_TRUE(log.ContainsSubstring("The reply of ")) << "and the reply's size";
  EXPECT_FALSE(log.ContainsSubstring("carries no data"));
}

TEST_F(StartSceneFixture, LauncherSceneThatCannotLoadEndsOnTheSignInPages) {
  AcceptTermsEarlier();
  SignUp("no_launcher");
  // Without a connection the gate stays in its waiting stage, which leaves time to change the
  // scene name before it is used. Restoring the connection then lets the stored sign-in run into
  // the missing scene.
  engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
  StartApp();
  Gate()->LauncherScene = "No Such Scene";
  engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  ASSERT_TRUE(WaitForStage(Stage::SignInPages));
  EXPECT_FALSE(Shown(Gate()->loadingScreen));
  EXPECT_EQ(ActiveScene(), "Start");
}

// Both calls are expected exactly once, and two frames must be enough: the test doesn't wait for
// the gate to reach a stage.
TEST_F(StartSceneFixture, FacebookServiceIsInitialisedAndActivated) {
  StartApp();
  host.Step(2);
  EXPECT_EQ(facebook_->InitCalls(), 1);
  EXPECT_EQ(facebook_->ActivateCalls(), 1);
}

}  // namespace
}  // namespace app::start_gate::test
