#pragma once
// What the app asks of the platform: opening addresses, vibration, its own version, the kind
// of device, and engine switches (frame pacing, screen sleep, shadows, analytics) that the
// frame loop and renderer read back from here.
#include <string>
#include <string_view>

namespace engine {

enum class PlatformKind { Android, IPhonePlayer, Desktop };
enum class ScreenSleep { SystemSetting, NeverSleep };
enum class ShadowQuality { Disable, HardOnly, All };

struct AnalyticsSwitches {
  bool initializeOnStartup = true;
  bool analytics = true;
  bool deviceStats = true;
  bool performanceReporting = true;
};

class PlatformService {
 public:
  static constexpr int kDefaultFrameRate = -1;

  PlatformService() = default;
  virtual ~PlatformService() = default;
  PlatformService(const PlatformService&) = delete;
  PlatformService& operator=(const PlatformService&) = delete;

  virtual PlatformKind Kind() const = 0;
  virtual std::string AppVersion() const = 0;
  // Only http and https addresses are opened; returns whether the opener was started.
  virtual bool OpenUrl(std::string_view url) = 0;
  virtual void Vibrate() = 0;

  // http(s) scheme, a host, and no blanks or control characters.
  static bool IsOpenableUrl(std::string_view url);

  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps);  // <= 0: the platform default (-1)
  int VSyncCount() const { return vSyncCount_; }
  void SetVSyncCount(int count);     // 0..4, others are clamped
  ScreenSleep ScreenSleepMode() const { return screenSleep_; }
  void SetScreenSleepMode(ScreenSleep mode) { screenSleep_ = mode; }
  ShadowQuality Shadows() const { return shadows_; }
  void SetShadows(ShadowQuality quality) { shadows_ = quality; }
  const AnalyticsSwitches& Analytics() const { return analytics_; }
  void SetAnalytics(const AnalyticsSwitches& switches) { analytics_ = switches; }

 private:
  int targetFrameRate_ = kDefaultFrameRate;
  int vSyncCount_ = 1;
  ScreenSleep screenSleep_ = ScreenSleep::SystemSetting;
  ShadowQuality shadows_ = ShadowQuality::All;
  AnalyticsSwitches analytics_;
};

}  // namespace engine
