// The frame-time readout of the settings corner: hidden on a child's device, shown at the top
// left of the launcher when the setting asks for it. Headless and in a hidden desktop window.
#include <string>

#include "core/shell/fps.h"
#include "engine/settings/settings.h"
#include "engine/ui/text.h"
#include "tests/e2e/desktop_road.h"
#include "tests/e2e/road_fixture.h"

namespace e2e {
namespace {

template <class Base>
class FrameTimeRoad : public Base {
 protected:
  static engine::Text* Readout() {
    auto* fps = engine::GameObject::FindObjectOfType<core::shell::FPS>();
    return fps && fps->gameObject()->activeInHierarchy() ? fps->GetComponent<engine::Text>() : nullptr;
  }
  void Walk() {
    ASSERT_GT(this->ReturningPlayerToTheLauncher("frame_time_kid"), 0);
    ASSERT_NE(Readout(), nullptr) << "the launcher's settings corner carries no frame-time readout";
    EXPECT_FALSE(Readout()->enabled()) << "the readout shows without the setting";

    engine::Settings s = engine::Settings::Current();
    s.showFrameTime = true;
    engine::Settings::SetCurrent(s);
    this->Frames(30);
    ASSERT_TRUE(Readout()->enabled());
    EXPECT_NE(Readout()->text().find(" ms ("), std::string::npos) << Readout()->text();
    EXPECT_NE(Readout()->text().find(" fps)"), std::string::npos) << Readout()->text();
    this->Page("launcher_with_frame_time");

    s.showFrameTime = false;
    engine::Settings::SetCurrent(s);
    this->Frames(2);
    EXPECT_FALSE(Readout()->enabled());
  }
};

using HeadlessFrameTime = FrameTimeRoad<RoadFixture>;
using DesktopFrameTime = FrameTimeRoad<DesktopRoad>;

TEST_F(HeadlessFrameTime, TheReadoutShowsOnlyWithItsSetting) { Walk(); }

TEST_F(DesktopFrameTime, TheReadoutShowsOnlyWithItsSettingWithAPicture) {
  Walk();
  this->ExpectDistinctPictures(1);
}

}  // namespace
}  // namespace e2e
