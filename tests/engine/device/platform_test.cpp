/*
 * Checks which addresses a platform agrees to open, how the desktop platform hands them to
 * xdg-open, and how frame pacing and similar settings are stored. The desktop tests pass a
 * callback in place of a real process start, so the argument list can be inspected and a failed
 * start can be staged. LogCapture reads the reason for a refusal, since OpenUrl itself returns
 * just a bool. The settings are tested through FakePlatform.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/device/desktop_platform.h"
#include "engine/device/fake_platform.h"

namespace engine {
namespace {

TEST(PlatformUrl, OnlyWellFormedHttpAddressesOpen) {
  const std::pair<const char*, bool> cases[] = {
      {"https://play.google.com/store/apps/details?id=uz.kids", true},
      {"HTTP://example.com", true},
      {"https://user@host.test:8443/path#frag", true},
      {"", false},
      {"market://details?id=uz.kids", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"-https://x.test", false},
      {"https://", false},
      {"https:///path", false},
      {"https://:80/", false},
      {"https://user@/x", false},
      {"https://a.test/b c", false},
      {"https://a.test/\n--help", false},
      {"https://a.test/\x7f", false},
  };
  for (const auto& [url, ok] : cases) EXPECT_EQ(PlatformService::IsOpenableUrl(url), ok) << url;
}

TEST(DesktopPlatform, OpensAddressesWithXdgOpenAsOneArgument) {
  // Declared before the platform because the callback holds a reference to it.
  std::vector<std::vector<std::string>> spawned;
  DesktopPlatform platform("1.0", [&](const std::vector<std::string>& argv) {
    spawned.push_back(argv);
    return true;
  });
  // A shell would act on "&", "$(...)" and ";". Comparing the whole argument list shows that the
  // address arrives unchanged as a single argument.
  const std::string url = "https://example.test/a?b=1&c=$(reboot);d";
  EXPECT_TRUE(platform.OpenUrl(url));
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", url}));

  LogCapture log;
  EXPECT_FALSE(platform.OpenUrl("file:///etc/passwd"));
  EXPECT_FALSE(platform.OpenUrl(""));
  // Still one: both refusals happen before the spawn callback is reached.
  EXPECT_EQ(spawned.size(), 1u);
  EXPECT_TRUE(log.Contains("Platform: refused to open an address that is not http(s)"));
  EXPECT_TRUE(log.Contains("Platform: no address to open"));
}

TEST(DesktopPlatform, ReportsAnOpenerThatCannotStart) {
  LogCapture log;
  DesktopPlatform platform("1.0", [](const std::vector<std::string>&) { return false; });
  EXPECT_FALSE(platform.OpenUrl("https://example.test/"));
  EXPECT_TRUE(log.Contains("Platform: could not start xdg-open"));
}

TEST(DesktopPlatform, SpawnStartsProgramsWithoutAShell) {
  EXPECT_TRUE(DesktopPlatform::SpawnDetached({"true"}));
  LogCapture log;
  EXPECT_FALSE(DesktopPlatform::SpawnDetached({"kl-no-such-program-here"}));
  // An empty list has no program to name, so it has to fail before anything reads its first
  // element.
  EXPECT_FALSE(DesktopPlatform::SpawnDetached({}));
  EXPECT_TRUE(log.ContainsSubstring("cannot start kl-no-such-program-here"));
}

TEST(DesktopPlatform, DescribesTheDesktop) {
  DesktopPlatform platform("1.10");
  EXPECT_EQ(platform.Kind(), PlatformKind::Desktop);
  EXPECT_EQ(platform.AppVersion(), "1.10");
  platform.Vibrate();
}

TEST(PlatformSwitches, FramePacingIsStoredAndNormalised) {
  FakePlatform p;
  EXPECT_EQ(p.TargetFrameRate(), -1);
  p.SetTargetFrameRate(30);
  EXPECT_EQ(p.TargetFrameRate(), 30);
  // Zero is not kept as given: reading back yields the default rate.
  p.SetTargetFrameRate(0);
  EXPECT_EQ(p.TargetFrameRate(), PlatformService::kDefaultFrameRate);
  LogCapture log;
  // Out-of-range counts are clamped and logged, so 9 reads back as 4, while 1 below is kept as it
  // is.
  p.SetVSyncCount(9);
  EXPECT_EQ(p.VSyncCount(), 4);
  EXPECT_TRUE(log.ContainsSubstring("vsync count 9"));
  p.SetVSyncCount(1);
  EXPECT_EQ(p.VSyncCount(), 1);
}

TEST(PlatformSwitches, SleepShadowsAndAnalyticsAreRemembered) {
  FakePlatform p;
  EXPECT_EQ(p.ScreenSleepMode(), ScreenSleep::SystemSetting);
  p.SetScreenSleepMode(ScreenSleep::NeverSleep);
  EXPECT_EQ(p.ScreenSleepMode(), ScreenSleep::NeverSleep);
  p.SetShadows(ShadowQuality::Disable);
  EXPECT_EQ(p.Shadows(), ShadowQuality::Disable);
  p.SetAnalytics({false, false, false, false});
  EXPECT_FALSE(p.Analytics().analytics);
  EXPECT_FALSE(p.Analytics().performanceReporting);
}

TEST(FakePlatform, RecordsOpenedAddressesAndVibrations) {
  FakePlatform p;
  p.SetKind(PlatformKind::Android);
  EXPECT_TRUE(p.OpenUrl("https://store.test/app"));
  // The fake answers false here yet still records the address, so OpenedUrls lists attempts and
  // not successes.
  EXPECT_FALSE(p.OpenUrl("market://details?id=x"));
  p.Vibrate();
  p.Vibrate();
  EXPECT_EQ(p.Kind(), PlatformKind::Android);
  EXPECT_EQ(p.OpenedUrls(), (std::vector<std::string>{"https://store.test/app", "market://details?id=x"}));
  EXPECT_EQ(p.Vibrations(), 2);
}

}  // namespace
}  // namespace engine
