// Path dots: 16 dots per pair of buttons on a curve that bows to one side, t = k/15.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/runtime.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/ui/button.h"
#include "games/blocks/pathfinder.h"

namespace {

using games::blocks::Pathfinder;

// Path builds everything a Pathfinder needs and runs one frame, because the buttons are collected
// on waking but the dots are laid on the first step. A test that has to act between those two
// moments builds its own path instead.
class PathfinderTest : public ::testing::Test {
 protected:
  // A path object with buttons at `points` (world), a dot template and a dots parent.
  Pathfinder* Path(const std::vector<engine::Vector3>& points) {
    engine::GameObject* root = engine::GameObject::Create("Path");
    // Inactive until the end, so that waking finds all the buttons as children and the three
    // transforms already assigned.
    root->SetActive(false);
    for (size_t i = 0; i < points.size(); ++i) {
      engine::GameObject* b = engine::GameObject::Create("Button " + std::to_string(i));
      b->SetParent(root, false);
      b->transform()->setPosition(points[i]);
      b->AddComponent<engine::Button>();
    }
    dot = engine::GameObject::Create("Dot");
    dots = engine::GameObject::Create("Dots");
    auto* p = root->AddComponent<Pathfinder>();
    // One template serves both colours here; the test that tells green from grey makes two of its
    // own.
    p->greenPoint = dot->transform();
    p->greyPoint = dot->transform();
    p->parent = dots->transform();
    root->SetActive(true);
    host.Step();
    return p;
  }
  engine::HeadlessHost host;
  engine::GameObject* dot = nullptr;
  engine::GameObject* dots = nullptr;
};

TEST_F(PathfinderTest, FewerThanTwoButtonsLayNoDots) {
  Path({{0, 0, 0}});
  EXPECT_EQ(dots->childCount(), 0u);
}

TEST_F(PathfinderTest, EachPairGetsSixteenDotsFromButtonToButton) {
  // The seed makes the random draws repeatable. The test still does not count on the side the
  // curve bows to and compares the absolute height below.
  engine::Random::InitState(7);
  Path({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
  // Three buttons make two pairs, so 2 x 16 = 32 dots: 0 to 15 belong to the first pair and 16 to
  // 31 to the second. Dots 15 and 16 both lie on the shared middle button.
  ASSERT_EQ(dots->childCount(), 32u);
  auto at = [this](size_t i) { return dots->GetChild(i)->transform()->position(); };
  EXPECT_NEAR(glm::distance(at(0), engine::Vector3(0, 0, 0)), 0, 1e-6);
  EXPECT_NEAR(glm::distance(at(15), engine::Vector3(3, 0, 0)), 0, 1e-6) << "the last dot is exactly on the button";
  EXPECT_NEAR(glm::distance(at(16), engine::Vector3(3, 0, 0)), 0, 1e-6);
  EXPECT_NEAR(glm::distance(at(31), engine::Vector3(3, 4, 0)), 0, 1e-6);
  // Buttons 3 apart: the control point lies 3 off the middle, so the curve's middle bows 1.5 to a side.
  const engine::Vector3 mid = (at(7) + at(8)) * 0.5f;
  // Dots 7 and 8 stand at t = 7/15 and 8/15, evenly around one half, so their mean x is exactly
  // halfway.
  EXPECT_NEAR(mid.x, 1.5f, 1e-4);
  // With the control point 3 off the line the height is 6t(1 - t), which at 7/15 and at 8/15 gives
  // 336/225 = 1.493, just under the peak of 1.5.
  EXPECT_NEAR(std::abs(mid.y), 1.5f * (1 - (1.0f / 15) * (1.0f / 15)), 0.02f);
  // rfind with position 0 is a starts-with test, so whatever a copy's name has after the
  // template's does not matter.
  for (size_t i = 0; i < 32; ++i) EXPECT_EQ(dots->GetChild(i)->name().rfind("Dot", 0), 0u) << "all green while every button exists";
}

TEST_F(PathfinderTest, APairWhoseNextButtonIsGoneGetsGreyDotsToWhereItStood) {
  engine::Random::InitState(3);
  engine::GameObject* root = engine::GameObject::Create("Path");
  root->SetActive(false);
  std::vector<engine::GameObject*> buttons;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* b = engine::GameObject::Create("Button " + std::to_string(i));
    b->SetParent(root, false);
    b->transform()->setPosition({3.0f * static_cast<float>(i), 0, 0});
    b->AddComponent<engine::Button>();
    buttons.push_back(b);
  }
  engine::GameObject* green = engine::GameObject::Create("Green");
  engine::GameObject* grey = engine::GameObject::Create("Grey");
  dots = engine::GameObject::Create("Dots");
  auto* p = root->AddComponent<Pathfinder>();
  p->greenPoint = green->transform();
  p->greyPoint = grey->transform();
  p->parent = dots->transform();
  root->SetActive(true);  // wakes: the three buttons collected
  // This must fall between waking and the first step: earlier the button would not have been
  // collected, later the dots would already lie there.
  engine::DestroyImmediate(buttons[2]);
  host.Step();  // starts: the last pair's button is gone
  ASSERT_EQ(dots->childCount(), 32u) << "the pair with the gone button still gets its dots";
  for (size_t i = 0; i < 32; ++i)
    EXPECT_EQ(dots->GetChild(i)->name().rfind(i < 16 ? "Green" : "Grey", 0), 0u) << i;
  // The third button was placed at 3 x 2 = 6 on the x axis.
  EXPECT_NEAR(glm::distance(dots->GetChild(31)->transform()->position(), engine::Vector3(6, 0, 0)), 0, 1e-5)
      << "the grey curve ends where the gone button stood";
}

TEST_F(PathfinderTest, TheBezierPointBlendsTheThreePoints) {
  const engine::Vector3 a{0, 0, 0}, c{2, 2, 0}, b{4, 0, 0};
  EXPECT_EQ(Pathfinder::Bezier2(a, c, b, 0), a);
  EXPECT_EQ(Pathfinder::Bezier2(a, c, b, 1), b);
  // The weights at one half are 0.25, 0.5 and 0.25: x is 0.5 x 2 + 0.25 x 4 = 2, and y is 0.5 x 2
  // = 1.
  EXPECT_NEAR(glm::distance(Pathfinder::Bezier2(a, c, b, 0.5f), engine::Vector3(2, 1, 0)), 0, 1e-6);
}

}  // namespace
