/*
 * Drives the account pages end to end against a test backend: the tests click and type into the
 * scene's objects, step frames until a scene, page or toast appears, then check the controls, the
 * stored credentials and the profile the backend returns. Refusals and lost connections come from
 * faults injected before the click. The token cache is shared by the whole process, and
 * credentials in it make the app open the launcher at once, so a test that signs up beforehand
 * must clear the cache before it starts the app if it wants the sign-in pages.
 */
#include <chrono>
#include <functional>

#include "app/accounts/login_creation_page.h"
#include "app/accounts/logout_button.h"
#include "core/localization/localized_string.h"
#include "core/rest/requests_keys.h"
#include "core/shell/reply_toast.h"
#include "core/shell/toaster.h"
#include "engine/core/log.h"
#include "app/accounts/registration_page.h"
#include "app/accounts/sub_registration_page.h"
#include "app/accounts/quick_registration_page.h"
#include "tests/app/start_gate/start_scene_fixture.h"
#include "tools/test_backend/faults/Fault.h"

namespace app::accounts::test {
namespace {

using app::start_gate::AuthorizationUI;
using Stage = AuthorizationUI::Stage;

class AccountsTest : public app::start_gate::test::StartSceneFixture {
 protected:
  // Accepts the terms before the start, because the gate otherwise shows the terms page too. A
  // failed ASSERT leaves this helper only: the calling test runs on with the failure recorded.
  void ReachSignInPages() {
    AcceptTermsEarlier();
    StartApp();
    ASSERT_TRUE(WaitForStage(Stage::SignInPages));
  }
  // The paths end in a slash so that a control's name can be appended. Uses wrap them in
  // std::string first, since two char pointers cannot be added.
  static constexpr const char* kQuick = "Sign-in Pages/Quick Registration Page/";
  static constexpr const char* kLogin = "Sign-in Pages/Login Page/";
};

TEST_F(AccountsTest, QuickRegistrationAsAGirlOpensTheLauncher) {
  ReachSignInPages();
  Click(Ui(std::string(kQuick) + "Girl Button"));
  EXPECT_TRUE(Ui(std::string(kQuick) + "Girl Button/Girl Marker"));
  // The chosen button goes dead while the other stays live, so the choice can be switched but not
  // repeated.
  EXPECT_FALSE(Interactable(Ui(std::string(kQuick) + "Girl Button")));
  EXPECT_TRUE(Interactable(Ui(std::string(kQuick) + "Boy Button")));
  Click(Ui(std::string(kQuick) + "Start Button"));
  ASSERT_TRUE(PumpUntil([] { return ActiveScene() == "Launcher2020"; }));
  ASSERT_TRUE(core::rest::AccessTokenCache::HasAccessToken());
  // This request is made outside the pages, so it succeeds only if signing in also gave the REST
  // client the new token, not just the cache.
  auto profile = Run(core::rest::ServerRequests::GetPlayerProfileAsync());
  ASSERT_EQ(profile.status, "Success") << "the header was set from the new credentials";
  ASSERT_TRUE(profile.data);
  EXPECT_EQ(profile.data->gender, "Female");
}

TEST_F(AccountsTest, SignInWhoseLauncherCannotLoadHidesTheLoadingScreenAndUnlocks) {
  ReachSignInPages();
  // The sign-up itself still succeeds and only the scene load after it fails. That is why the
  // credentials must survive while the loading screen goes and the button comes back.
  AuthorizationUI::LauncherSceneName = "No Such Scene";
  engine::LogCapture log;
  Click(Ui(std::string(kQuick) + "Girl Button"));
  Click(Ui(std::string(kQuick) + "Start Button"));
  ASSERT_TRUE(PumpUntil([&log] { return log.ContainsSubstring("cannot be loaded"); }));
  // The wait ends on the log line, so two more frames give the page time to hide the screen and
  // unlock.
  host.Step(2);
  EXPECT_EQ(ActiveScene(), "Start");
  EXPECT_FALSE(Shown(Gate()->loadingScreen)) << "never left on the loading screen";
  EXPECT_TRUE(Interactable(Ui(std::string(kQuick) + "Start Button")));
  EXPECT_TRUE(core::rest::AccessTokenCache::HasAccessToken()) << "the new account's credentials are kept";
}

TEST_F(AccountsTest, QuickRegistrationRefusedShowsTheBackendsMessageAndUnlocks) {
  ReachSignInPages();
  test_backend::Fault f;
  f.endpoint = "auth/signup/quick";
  f.status = "Error";
  f.message = "Регистрация временно закрыта";
  // The delay keeps the request in flight after the click, so that the locked button can be
  // observed before the refusal arrives.
  f.delay = std::chrono::milliseconds(200);
  backend->InjectFault(f);
  Click(Ui(std::string(kQuick) + "Boy Button"));
  Click(Ui(std::string(kQuick) + "Start Button"));
  EXPECT_FALSE(Interactable(Ui(std::string(kQuick) + "Start Button"))) << "locked while the request runs";
  ASSERT_TRUE(PumpUntil([] { return ToastText().has_value(); }));
  EXPECT_EQ(*ToastText(), "Регистрация временно закрыта");
  EXPECT_TRUE(Interactable(Ui(std::string(kQuick) + "Start Button")));
  // The unlock is no blanket enable: with Boy chosen, Girl comes back on and Boy stays off.
  EXPECT_TRUE(Interactable(Ui(std::string(kQuick) + "Girl Button")));
  EXPECT_FALSE(Interactable(Ui(std::string(kQuick) + "Boy Button"))) << "the choice survives the unlock";
  EXPECT_EQ(ActiveScene(), "Start");
  EXPECT_FALSE(core::rest::AccessTokenCache::HasAccessToken());
}

TEST_F(AccountsTest, LoginErrorShowsTheBackendsMessageInAToastAndUnlocksTheControls) {
  ReachSignInPages();
  // What the backend answers to an unknown login, asked directly.
  core::rest::AuthData wrong;
  wrong.login = "nobody";
  wrong.password = "wrong-password";
  const std::string expected = Run(core::rest::ServerRequests::LoginAsync(wrong)).message;
  // An empty message would let the toast comparison further down pass without proving anything.
  ASSERT_FALSE(expected.empty());

  Click(Ui(std::string(kQuick) + "Login Link"));
  ASSERT_TRUE(Ui(std::string(kLogin) + "Sign In Button")) << "the login page is open";
  // The pages replace each other: once the login page is open, the quick page can no longer be
  // found by its path.
  EXPECT_FALSE(Ui("Sign-in Pages/Quick Registration Page"));
  Type(Ui(std::string(kLogin) + "Login Input"), "nobody");
  Type(Ui(std::string(kLogin) + "Password Input"), "wrong-password");
  // This fault sets only a delay, no status or message, so the backend's own refusal still comes
  // back, 200 ms later, and can match the text asked for above. It is injected after that direct
  // call, which would otherwise have used up its single time.
  test_backend::Fault slow;
  slow.endpoint = "auth/signin";
  slow.delay = std::chrono::milliseconds(200);
  slow.times = 1;
  backend->InjectFault(slow);
  Click(Ui(std::string(kLogin) + "Sign In Button"));
  EXPECT_FALSE(Interactable(Ui(std::string(kLogin) + "Sign In Button")));
  EXPECT_FALSE(Interactable(Ui(std::string(kLogin) + "Login Input")));
  ASSERT_TRUE(PumpUntil([] { return ToastText().has_value(); }));
  EXPECT_EQ(*ToastText(), expected);
  EXPECT_TRUE(Interactable(Ui(std::string(kLogin) + "Sign In Button")));
  EXPECT_TRUE(Interactable(Ui(std::string(kLogin) + "Login Input")));
  EXPECT_TRUE(Interactable(Ui(std::string(kLogin) + "Password Input")));
  EXPECT_EQ(ActiveScene(), "Start");
}

// A transport failure never reaches the child as its raw text: the toast says, in the current
// language, that the connection failed; the technical text goes to the log.
TEST_F(AccountsTest, ConnectionFailuresShowALocalizedTryAgainToast) {
  ReachSignInPages();
  Click(Ui(std::string(kQuick) + "Login Link"));
  Type(Ui(std::string(kLogin) + "Login Input"), "nobody");
  Type(Ui(std::string(kLogin) + "Password Input"), "wrong-password");
  struct Case {
    const char* name;
    std::function<void()> breakIt;
  };
  test_backend::Fault dropped;
  dropped.endpoint = "auth/signin";
  dropped.dropConnection = true;
  dropped.times = 1;
  test_backend::Fault gateway;
  gateway.endpoint = "auth/signin";
  gateway.httpStatus = 502;
  gateway.body = test_backend::Fault::Body::NonJson;
  gateway.times = 1;
  // Read while the backend still runs, so that it can be started again on the same port after the
  // last case has stopped it.
  const int port = backend->Port();
  // The stopped backend has to come last: the other two cases need it running to deliver their
  // faults.
  const Case cases[] = {
      {"dropped after the status line", [&] { backend->InjectFault(dropped); }},
      {"a gateway page, no envelope", [&] { backend->InjectFault(gateway); }},
      {"the backend is down", [&] { backend->Stop(); }},
  };
  // One text serves all three cases, so the child is not told which way the connection failed. It
  // is looked up in Russian, the language the toast is expected in.
  const std::string expected = core::localization::LocalizedStringExtensions::GetValue(
      core::shell::ConnectionFailedText(), core::localization::Locale::Ru);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.breakIt();
    // The toast of the previous case could still be up. Forgetting it keeps the wait below from
    // ending at once on the old text.
    core::shell::Toaster::clone = nullptr;
    // A new capture for each case, so the technical text must come from this click and not from an
    // earlier one.
    engine::LogCapture log;
    Click(Ui(std::string(kLogin) + "Sign In Button"));
    ASSERT_TRUE(PumpUntil([] { return ToastText().has_value(); }));
    EXPECT_EQ(*ToastText(), expected);
    EXPECT_TRUE(log.ContainsSubstring("The backend call failed")) << "the technical text is logged";
    EXPECT_TRUE(Interactable(Ui(std::string(kLogin) + "Sign In Button")));
  }
  backend->Start(port);
}

TEST_F(AccountsTest, LoginWithTheRightPasswordOpensTheLauncher) {
  SignUp("kid_login");
  // The account stays on the backend, but its credentials must go, or the app would open the
  // launcher without showing the login page.
  core::rest::AccessTokenCache::ClearCache();
  ReachSignInPages();
  Click(Ui(std::string(kQuick) + "Login Link"));
  Type(Ui(std::string(kLogin) + "Login Input"), "kid_login");
  Type(Ui(std::string(kLogin) + "Password Input"), "pass-kid_login");
  Click(Ui(std::string(kLogin) + "Sign In Button"));
  ASSERT_TRUE(PumpUntil([] { return ActiveScene() == "Launcher2020"; }));
  EXPECT_TRUE(core::rest::AccessTokenCache::HasAccessToken());
}

TEST_F(AccountsTest, FullRegistrationShowsTheSecondPageThenSkipOpensTheLauncher) {
  ReachSignInPages();
  Click(Ui(std::string(kQuick) + "Registration Link"));
  const std::string reg = "Sign-in Pages/Registration Page/";
  Type(Ui(reg + "Login Input"), "full_reg");
  Type(Ui(reg + "Password Input"), "secret-42");
  Type(Ui(reg + "Birth Year Input"), "2015");
  // The button's state is worked out in a frame update, not at the moment of typing, so a step is
  // needed before it is read.
  host.Step();
  EXPECT_FALSE(Interactable(Ui(reg + "Register Button"))) << "gender and region are still unchosen";
  // Entry 0 is the unchosen one. Gender 1 is Male and region 3 is country id 3, and both are
  // looked for in the profile at the end.
  Ui(reg + "Gender Dropdown")->GetComponent<engine::Dropdown>()->setValue(1);
  Ui(reg + "Region Dropdown")->GetComponent<engine::Dropdown>()->setValue(3);
  host.Step();
  ASSERT_TRUE(Interactable(Ui(reg + "Register Button")));
  Click(Ui(reg + "Register Button"));
  ASSERT_TRUE(PumpUntil([] { return Ui("Sign-in Pages/Sub Registration Page") != nullptr; }));
  EXPECT_FALSE(Ui("Sign-in Pages/Registration Page"));
  EXPECT_EQ(ActiveScene(), "Start") << "the launcher waits for the second page";
  EXPECT_TRUE(core::rest::AccessTokenCache::HasAccessToken());
  const std::string sub = "Sign-in Pages/Sub Registration Page/";
  Type(Ui(sub + "First Name Input"), "Aziza");
  Type(Ui(sub + "Phone Input"), "901234567");
  // As the photo picker leaves it.
  Ui("Sign-in Pages/Sub Registration Page")->GetComponent<SubRegistrationPage>()->imagePath =
      std::string(KL_SOURCE_DIR) + "/content/Resources/Toasts/Internet.png";
  Click(Ui(sub + "Send Button"));
  ASSERT_TRUE(PumpUntil([] { return ActiveScene() == "Launcher2020"; }));
  // Read back from the backend to show that the second page's send adds to the account: the login,
  // year, region and gender given on the first page must outlive it.
  auto profile = Run(core::rest::ServerRequests::GetPlayerProfileAsync());
  ASSERT_TRUE(profile.data);
  EXPECT_EQ(profile.data->firstName, "Aziza");
  // Nine digits were typed and the country code is put in front: 901234567 is stored as
  // 998901234567.
  EXPECT_EQ(profile.data->phoneMobile, "998901234567");
  EXPECT_EQ(profile.data->login, "full_reg");
  EXPECT_FALSE(profile.data->photoPath.empty()) << "the picked photo was uploaded";
  EXPECT_EQ(profile.data->birthYear, 2015) << "the second page keeps the registered year, not the model's 1950";
  EXPECT_EQ(profile.data->countryId, 3) << "and the registered region";
  EXPECT_EQ(profile.data->gender, "Male");
}

TEST_F(AccountsTest, RegistrationWithABirthYearThatIsNoNumberSendsNothing) {
  ReachSignInPages();
  Click(Ui(std::string(kQuick) + "Registration Link"));
  const std::string reg = "Sign-in Pages/Registration Page/";
  Type(Ui(reg + "Login Input"), "bad_year");
  Type(Ui(reg + "Password Input"), "secret-42");
  Type(Ui(reg + "Birth Year Input"), "20x5");
  // Gender and region get valid choices, so the year alone can be what holds the button.
  Ui(reg + "Gender Dropdown")->GetComponent<engine::Dropdown>()->setValue(2);
  Ui(reg + "Region Dropdown")->GetComponent<engine::Dropdown>()->setValue(1);
  host.Step();
  EXPECT_FALSE(Interactable(Ui(reg + "Register Button"))) << "the year's validator holds the send";
  // Sent past the gate, the page itself still refuses a year that is no number.
  Ui("Sign-in Pages/Registration Page")->GetComponent<RegistrationPage>()->Register();
  // Thirty frames leave time for a request sent by mistake to be answered; without them the two
  // absences checked next would prove little.
  host.Step(30);
  EXPECT_FALSE(core::rest::AccessTokenCache::HasAccessToken());
  // The backend is asked as well, since a missing token alone would not show that no account was
  // made.
  EXPECT_FALSE(backend->PlayerIdForLogin("bad_year").has_value());
}

TEST_F(AccountsTest, FacebookSignInCancelledToastsAndSendsNothingThenLoggedInOpensTheLauncher) {
  ReachSignInPages();
  ASSERT_TRUE(facebook_->IsInitialized()) << "the start scene initialised the service";
  Click(Ui(std::string(kQuick) + "Login Link"));
  engine::FacebookLoginResult cancelled;
  cancelled.status = engine::FacebookLoginResult::Status::Cancelled;
  facebook_->SetNextLogin(cancelled);
  Click(Ui(std::string(kLogin) + "Facebook Button"));
  ASSERT_TRUE(PumpUntil([] { return ToastText().has_value(); }, 30));
  EXPECT_EQ(*ToastText(), core::rest::RequestsKeys::FailedLoginWithFacebook);
  // Counted before the second click, so the list holds the cancelled attempt alone.
  ASSERT_EQ(facebook_->LoginPermissions().size(), 1u);
  EXPECT_EQ(facebook_->LoginPermissions()[0], std::vector<std::string>{"public_profile"});
  EXPECT_FALSE(core::rest::AccessTokenCache::HasAccessToken());

  // The backend must know the token before the click. The fake login then hands out the same
  // string, and sign-in works only because the two match.
  backend->ConfigureFacebookToken("fb-token", "fb-42");
  engine::FacebookLoginResult ok;
  ok.status = engine::FacebookLoginResult::Status::LoggedIn;
  ok.accessToken = "fb-token";
  facebook_->SetNextLogin(ok);
  Click(Ui(std::string(kLogin) + "Facebook Button"));
  ASSERT_TRUE(PumpUntil([] { return ActiveScene() == "Launcher2020"; }));
  EXPECT_TRUE(core::rest::AccessTokenCache::HasAccessToken());
}

// A login-creation window as the profile button opens it: window -> page, and the profile
// window two levels above the profile page.
struct LoginWindows {
  engine::GameObject* window;
  LoginCreationPage* page;
  engine::GameObject* profileWindow;
};
// Builds two separate trees: Login Creation Window -> Login Creation Page, and Profile Window ->
// Panel -> Profile Page. The page is handed the Profile Page, not the window to be shown, so the
// Panel has to sit in between to give the right depth for reaching it.
LoginWindows MakeLoginWindows() {
  LoginWindows w{};
  w.window = engine::GameObject::Create("Login Creation Window");
  auto* pageObject = engine::GameObject::Create("Login Creation Page");
  pageObject->transform()->SetParent(w.window->transform());
  w.page = pageObject->AddComponent<LoginCreationPage>();
  w.profileWindow = engine::GameObject::Create("Profile Window");
  auto* middle = engine::GameObject::Create("Panel");
  middle->transform()->SetParent(w.profileWindow->transform());
  auto* profilePage = engine::GameObject::Create("Profile Page");
  profilePage->transform()->SetParent(middle->transform());
  w.page->profilePage = profilePage;
  // Starts hidden, so that finding it active later proves the swap.
  w.profileWindow->SetActive(false);
  return w;
}

TEST_F(AccountsTest, LoginCreationRefusedForATakenLoginStaysOpenAndSuccessSwapsTheWindows) {
  // Occupies the login first. The cache is then cleared so that the app stops at the sign-in pages
  // instead of opening the launcher.
  SignUp("taken_login");
  core::rest::AccessTokenCache::ClearCache();
  ReachSignInPages();
  // Registers by a direct call rather than through the page, which would open the launcher and
  // take the start scene away.
  auto quick = Run(core::rest::ServerRequests::RegisterQuickAsync(core::rest::QuickRegistrationData{}));
  ASSERT_TRUE(quick.data);
  core::rest::AccessTokenCache::SetAuthorizationData(*quick.data);
  // Storing the credentials and giving the client its token are two steps. Both are done by hand
  // here, so that the new login is requested on behalf of the quick account.
  core::rest::RestClient::SetAuthorizationToken(core::rest::AccessTokenCache::Scheme(),
                                                core::rest::AccessTokenCache::AccessToken());
  LoginWindows w = MakeLoginWindows();
  w.page->login = "taken_login";
  w.page->password = w.page->passwordConfirm = "new-secret";
  w.page->SendNewLogin();
  ASSERT_TRUE(PumpUntil([] { return ToastText().has_value(); }));
  EXPECT_EQ(*ToastText(), LoginCreationPage::LoginTakenMessage);
  ASSERT_TRUE(PumpUntil([] { return app::profile::PlayerProfile::Profile.has_value(); })) << "profile fetched again";
  // A refusal is followed by a fresh profile fetch. The extra frames after it give a mistaken swap
  // of the windows time to show.
  host.Step(5);
  EXPECT_TRUE(w.window->activeSelf()) << "the window stays open";
  EXPECT_FALSE(w.profileWindow->activeSelf());

  // Just the login changes; the page still holds the password pair from the refused attempt, so it
  // can be sent again without retyping.
  w.page->login = "fresh_login";
  w.page->SendNewLogin();
  ASSERT_TRUE(PumpUntil([&] { return !w.window->activeSelf(); }));
  // No frame is stepped between these checks, so the profile window must be up and the cached
  // profile must carry the new login by the time the first window is seen closed.
  EXPECT_TRUE(w.profileWindow->activeSelf());
  EXPECT_EQ(app::profile::PlayerProfile::Profile->login, "fresh_login");
}

TEST_F(AccountsTest, SecondPageRefusedSendShowsTheMessageAndStaysUsable) {
  ReachSignInPages();
  Click(Ui(std::string(kQuick) + "Registration Link"));
  const std::string reg = "Sign-in Pages/Registration Page/";
  Type(Ui(reg + "Login Input"), "refused_second");
  Type(Ui(reg + "Password Input"), "secret-42");
  Type(Ui(reg + "Birth Year Input"), "2014");
  Ui(reg + "Gender Dropdown")->GetComponent<engine::Dropdown>()->setValue(2);
  Ui(reg + "Region Dropdown")->GetComponent<engine::Dropdown>()->setValue(1);
  host.Step();
  Click(Ui(reg + "Register Button"));
  const std::string sub = "Sign-in Pages/Sub Registration Page/";
  ASSERT_TRUE(PumpUntil([&] { return Ui(sub + "Send Button") != nullptr; }));
  test_backend::Fault f;
  f.endpoint = "people/profile";
  // Limits the fault to the PUT, which is the send itself; other methods on the same endpoint are
  // not matched.
  f.method = "PUT";
  f.status = "Error";
  f.message = "Неверный адрес почты";
  backend->InjectFault(f);
  Click(Ui(sub + "Send Button"));
  // Waits for this exact text rather than for any toast, so that one left from an earlier step
  // cannot end the wait.
  ASSERT_TRUE(PumpUntil([] { return ToastText() == std::optional<std::string>("Неверный адрес почты"); }));
  // Ten more frames would reveal a launcher opened in spite of the refusal.
  host.Step(10);
  EXPECT_EQ(ActiveScene(), "Start");
  EXPECT_TRUE(Interactable(Ui(sub + "Send Button")));
  EXPECT_TRUE(Interactable(Ui(sub + "Skip Button")));
  // The toast covers the bottom of the screen while it shows.
  ASSERT_TRUE(PumpUntil([] { return !ToastText().has_value(); }, 400));
  // Skip opens the launcher although the second page was never saved: the account from the first
  // page is enough.
  Click(Ui(sub + "Skip Button"));
  ASSERT_TRUE(PumpUntil([] { return ActiveScene() == "Launcher2020"; }));
}

TEST_F(AccountsTest, QuickRegistrationGenderFollowsTheShownMarker) {
  struct Case {
    const char* name;
    std::vector<const char*> clicks;
    const char* gender;
  } cases[] = {
      {"neither chosen", {}, "Female"},
      {"boy", {"Boy Button"}, "Male"},
      {"girl then boy", {"Girl Button", "Boy Button"}, "Male"},
      {"boy then girl", {"Boy Button", "Girl Button"}, "Female"},
  };
  AcceptTermsEarlier();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Credentials from the pass before would take the next start straight to the launcher, so they
    // are cleared before each StartApp.
    core::rest::AccessTokenCache::ClearCache();
    StartApp();
    ASSERT_TRUE(WaitForStage(Stage::SignInPages));
    // With no clicks the form is sent as it opens, which counts as Female. With two clicks the
    // last one decides: girl then boy gives Male.
    for (const char* b : c.clicks) Click(Ui(std::string(kQuick) + b));
    Click(Ui(std::string(kQuick) + "Start Button"));
    ASSERT_TRUE(PumpUntil([] { return ActiveScene() == "Launcher2020"; }));
    auto profile = Run(core::rest::ServerRequests::GetPlayerProfileAsync());
    ASSERT_TRUE(profile.data);
    EXPECT_EQ(profile.data->gender, c.gender);
  }
}

TEST(RegistrationPageRules, GenderNameAndWholeNumbers) {
  // A number without a name comes back as its own digits, so 7 gives "7".
  const std::pair<int, const char*> genders[] = {{0, "Unknown"}, {1, "Male"}, {2, "Female"}, {7, "7"}};
  for (auto [n, name] : genders) {
    EXPECT_EQ(RegistrationPage::GenderName(n), name);
  }
  // Outer spaces are dropped and a minus sign is kept, but what remains must be one whole number:
  // "20.5", "1 2" and empty text give no value, which differs from giving 0.
  EXPECT_EQ(RegistrationPage::ParseWholeNumber(" 2015 "), 2015);
  EXPECT_EQ(RegistrationPage::ParseWholeNumber("-3"), -3);
  EXPECT_FALSE(RegistrationPage::ParseWholeNumber("20.5"));
  EXPECT_FALSE(RegistrationPage::ParseWholeNumber(""));
  EXPECT_FALSE(RegistrationPage::ParseWholeNumber("1 2"));
}

TEST_F(AccountsTest, LogoutKeepsOnlyTheTermsKey) {
  // Two passes, because logout must leave the terms key as it was: kept where it existed, not
  // created where it did not.
  for (bool accepted : {true, false}) {
    SCOPED_TRACE(accepted ? "terms accepted" : "terms not accepted");
    SignUp(accepted ? "logout_a" : "logout_b");
    // Clears what the sign-up or the previous pass left in the preferences. This does not sign the
    // player out: the launcher still opens below.
    engine::PlayerPrefs::DeleteAll();
    if (accepted) AcceptTermsEarlier();
    engine::PlayerPrefs::SetString("Selected Language", "Uz");
    engine::PlayerPrefs::SetInt("LivesCount", 3);
    StartApp();
    ASSERT_TRUE(PumpUntil([] { return ActiveScene() == "Launcher2020"; }));
    ASSERT_TRUE(app::profile::PlayerProfile::Profile.has_value());
    facebook_->SetLoggedIn(true);
    // The fake service counts across both passes, so the check compares with the count taken just
    // before.
    const int logOuts = facebook_->LogOutCalls();

    engine::GameObject::Create("Logout")->AddComponent<LogoutButton>()->Logout();
    // No frame is stepped between the call and these checks, so Logout must have cleared the
    // preferences, token and profile before it returns.
    EXPECT_EQ(engine::PlayerPrefs::HasKey(AuthorizationUI::TermsAcceptedKey), accepted);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Selected Language"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LivesCount"));
    EXPECT_FALSE(core::rest::AccessTokenCache::HasAccessToken());
    EXPECT_FALSE(app::profile::PlayerProfile::Profile.has_value());
    EXPECT_EQ(facebook_->LogOutCalls(), logOuts + 1);
    // An empty cache is not enough, since the client keeps its own token for requests. A real call
    // shows that this one is gone too.
    EXPECT_NE(Run(core::rest::ServerRequests::GetPlayerProfileAsync()).status, "Success")
        << "the old token is still sent";
    ASSERT_TRUE(PumpUntil([] { return ActiveScene() == "Start"; }));
    ASSERT_TRUE(WaitForStage(Stage::SignInPages)) << "without credentials the gate ends on the sign-in pages";
    // The gate reaches the same stage in both passes; what differs is the terms page, shown where
    // the key is missing.
    EXPECT_EQ(Shown(Gate()->termsOfUsePage), !accepted);
  }
}

}  // namespace
}  // namespace app::accounts::test
