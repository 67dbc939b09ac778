/*
 * Checks login through the desktop service, which signs in with a configured token, and through a
 * fake with scripted answers. Both reply through callbacks on a later frame, so the tests run the
 * BeginFrame hooks before they look at a result.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/log.h"
#include "engine/device/desktop_facebook.h"
#include "engine/device/fake_facebook.h"

namespace engine {
namespace {

using Status = FacebookLoginResult::Status;

void NextFrame() { FrameHooks::Run(FramePhase::BeginFrame); }

// The callback writes into a local by reference, so the frame that runs it has to happen before
// this returns. An empty result means that no answer came in that frame.
std::optional<FacebookLoginResult> LogIn(FacebookService& fb) {
  std::optional<FacebookLoginResult> got;
  fb.LogInWithReadPermissions({"public_profile"}, [&](const FacebookLoginResult& r) { got = r; });
  EXPECT_FALSE(got.has_value());  // always a later frame
  NextFrame();
  return got;
}

TEST(DesktopFacebook, WithoutATokenLoginIsUnavailable) {
  LogCapture log;
  DesktopFacebook fb("");
  bool initDone = false;
  // The callback runs even though initialisation does not succeed, so callers have to ask
  // IsInitialized as well.
  fb.Init([&] { initDone = true; });
  NextFrame();
  EXPECT_TRUE(initDone);
  EXPECT_FALSE(fb.IsInitialized());
  auto r = LogIn(fb);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, Status::Error);
  EXPECT_EQ(r->error, DesktopFacebook::kUnavailable);
  EXPECT_FALSE(fb.IsLoggedIn());
  EXPECT_TRUE(log.ContainsSubstring("no desktop token"));
}

TEST(DesktopFacebook, AConfiguredTokenSignsInAndOut) {
  LogCapture log;
  DesktopFacebook fb("desk-token");
  fb.Init({});
  NextFrame();
  ASSERT_TRUE(fb.IsInitialized());
  auto r = LogIn(fb);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, Status::LoggedIn);
  EXPECT_EQ(r->accessToken, "desk-token");
  EXPECT_TRUE(fb.IsLoggedIn());
  fb.LogOut();
  EXPECT_FALSE(fb.IsLoggedIn());
  // The token must not appear in the log, although a successful login hands it to the caller.
  EXPECT_FALSE(log.ContainsSubstring("desk-token"));
}

TEST(FakeFacebook, ScriptedInitAndLoginResults) {
  FakeFacebook fb;
  fb.SetInitSucceeds(false);
  // Starts as true, so finding it false afterwards proves both that the callback ran and what it
  // saw.
  bool initialisedInCallback = true;
  fb.Init([&] { initialisedInCallback = fb.IsInitialized(); });
  NextFrame();
  EXPECT_FALSE(initialisedInCallback);
  EXPECT_EQ(fb.InitCalls(), 1);

  // One service runs all the cases, so the successful login comes last: after it, the service
  // would already be logged in.
  const std::pair<FacebookLoginResult, bool> cases[] = {{{Status::Cancelled, "", ""}, false},
                                                        {{Status::Error, "", "network"}, false},
                                                        {{Status::LoggedIn, "tok", ""}, true}};
  for (const auto& [result, loggedIn] : cases) {
    fb.SetNextLogin(result);
    auto r = LogIn(fb);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, result.status);
    EXPECT_EQ(r->accessToken, result.accessToken);
    EXPECT_EQ(r->error, result.error);
    EXPECT_EQ(fb.IsLoggedIn(), loggedIn);
  }
  EXPECT_EQ(fb.LoginPermissions().size(), 3u);
  EXPECT_EQ(fb.LoginPermissions()[0], (std::vector<std::string>{"public_profile"}));
  fb.ActivateApp();
  fb.LogOut();
  EXPECT_EQ(fb.ActivateCalls(), 1);
  EXPECT_EQ(fb.LogOutCalls(), 1);
  EXPECT_FALSE(fb.IsLoggedIn());
}

}  // namespace
}  // namespace engine
