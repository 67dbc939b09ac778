// A full registration from the start scene with a picked photo, headless and with pictures.
#include "tests/e2e/desktop_road.h"
#include "tests/e2e/registration_road.h"

namespace e2e {
namespace {

using Registration = RegistrationRoad<RoadFixture>;
using DesktopRegistration = RegistrationRoad<DesktopRoad>;

TEST_F(Registration, TermsGateFormValidatorsAndAPickedPhotoUpToTheLauncher) {
  EXPECT_GT(RegisterWithAPickedPhoto("reg_kid"), 0);
}

TEST_F(DesktopRegistration, TermsGateFormValidatorsAndAPickedPhotoWithPictures) {
  EXPECT_GT(RegisterWithAPickedPhoto("reg_desk_kid"), 0);
  window.ExpectDistinctPictures(window.pages.size());
}

}  // namespace
}  // namespace e2e
