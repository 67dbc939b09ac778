#pragma once
// The road fixture in a hidden desktop window: the same taps through the input feed, frames drawn
// by the OpenGL renderer, and a picture of every page kept under the build tree.
#include <string>

#include "tests/e2e/desktop_pictures.h"
#include "tests/e2e/road_fixture.h"

namespace e2e {

class DesktopRoad : public RoadFixture {
 protected:
  void SetUp() override {
    RoadFixture::SetUp();
    if (!window.Open()) GTEST_SKIP() << "no offscreen video with OpenGL 3.3 here";
  }
  void TearDown() override {
    window.Close();
    RoadFixture::TearDown();
  }

  void Frame() override {
    if (window.opened()) window.Frame();
    else host.Step();
  }
  void Page(const std::string& name) override { window.Page(name); }
  void ExpectDistinctPictures(size_t count, double floor = 0.01) { window.ExpectDistinctPictures(count, floor); }

  DesktopPictures window;
};

}  // namespace e2e
