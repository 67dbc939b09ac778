// The spinning wheel: the angle of a spin for a table of wheel sizes, and the lesson played: each
// spin stops on an unanswered object under the pointer, a wrong option changes nothing, the right
// one pictures the object, and the last one hands the queue on.
#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "games/scene/spinning_wheel/spinning_wheel_controller.h"
#include "games/scene/spinning_wheel/spinning_wheel_game_controller.h"
#include "tests/games/scene/scene_fixture.h"

namespace scene_test {
namespace {

using games::scene::spinning_wheel::SpinAngle;
using games::scene::spinning_wheel::SpinningWheelGameController;

TEST(SpinAngle, AFullTurnMoreThanTheStepsToTheTarget) {
  // The expected angle is 720 + (current - target) * 360 / count: with 4 objects, 1 to 3 gives 720
  // - 180 = 540 and 3 to 1 gives 720 + 180 = 900. For positions from 1 to count the result stays
  // above 360.
  struct Case {
    int count, current, target;
    float angle;
  } cases[] = {
      {4, 1, 3, 540}, {4, 3, 1, 900}, {4, 2, 2, 720}, {1, 1, 1, 720}, {6, 2, 5, 540}, {5, 0, 1, 648}, {3, 3, 1, 960},
      {0, 1, 1, 0},  // no objects: no division by zero, no turn
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(SpinAngle(c.count, c.current, c.target), c.angle) << c.count << " objects, " << c.current << " -> " << c.target;
}

class Wheel : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Open("Spinning Wheel Lesson");
    game = SpinningWheelGameController::Instance.get();
    ASSERT_NE(game, nullptr);
    root = game->gameObject();
  }
  engine::GameObject* Ui(const std::string& name) { return root->FindChild("Wheel Canvas")->FindChild(name); }
  // Folds an angle into the range from 0 up to 360. fmod keeps the sign, so a turn is added and
  // the remainder taken again: -90 becomes 270, and 450 becomes 90.
  static float Norm(float a) { return std::fmod(std::fmod(a, 360.f) + 360.f, 360.f); }

  SpinningWheelGameController* game = nullptr;
  engine::GameObject* root = nullptr;
};

TEST_F(Wheel, EverySpinStopsOnAnUnansweredObjectAndTheRightOptionPicturesIt) {
  EXPECT_EQ(game->numbers, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(game->GetCurrentPosition(), 1) << "the pointer starts over position 1";
  for (const auto& b : game->OptionButtons) EXPECT_FALSE(b->interactable());
  auto* wheel = game->_spinningWheel.get();
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("spin " + std::to_string(round + 1));
    // The numbers and the angle are saved before the tap, because the spin changes the angle and
    // the right answer takes a number out.
    const std::vector<int> before = game->numbers;
    const float start = wheel->transform()->eulerAngles().z;
    TapUi(Ui("Spin Button"));
    ASSERT_TRUE(wheel->_isSpinning);
    EXPECT_FALSE(game->SpinButton->interactable());
    EXPECT_GE(wheel->_maxAngle, 360.f) << "at least one full turn";
    // The two waits bracket the stop: after 4.8 s the options are still locked, after 5.2 s the
    // wheel stands.
    Seconds(4.8);
    EXPECT_FALSE(game->OptionButtons[0]->interactable()) << "still turning";
    Seconds(0.4);
    ASSERT_FALSE(wheel->_isSpinning);
    // Both sides are folded because _maxAngle can exceed a full turn: a start of 0 plus 540
    // compares as 180.
    EXPECT_NEAR(Norm(wheel->transform()->eulerAngles().z), Norm(start + wheel->_maxAngle), 0.1f);
    const int under = game->GetCurrentPosition();
    EXPECT_NE(std::find(before.begin(), before.end(), under), before.end()) << "stopped on an answered object";
    ASSERT_TRUE(game->currentObject);
    EXPECT_EQ(game->currentObject->GetPosition(), under);
    const int right = game->currentObject->GetCorrectMatch();
    // The next option, with 4 wrapping to 1, so it never equals the right one: 1 gives 2, and 4
    // gives 1.
    const int wrong = right % 4 + 1;
    TapUi(Ui("Option " + std::to_string(wrong)));
    Seconds(0.1);
    EXPECT_EQ(game->numbers, before) << "a wrong option changes nothing";
    EXPECT_TRUE(game->OptionButtons[0]->interactable());
    TapUi(Ui("Option " + std::to_string(right)));
    auto* picture = game->currentObject->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
    // Options count from 1 and the images from 0, so option 3 shows OptionImages[2].
    EXPECT_EQ(picture->sprite.get(), game->OptionImages[static_cast<size_t>(right - 1)].get());
    // Each round takes out one number, so the fourth leaves the list empty and the game complete.
    EXPECT_EQ(game->numbers.size(), before.size() - 1);
    Seconds(0.1);
  }
  EXPECT_TRUE(game->CheckTaskComplete());
  EXPECT_FALSE(game->UIELements->activeSelf());
  EXPECT_EQ(QueuePage(), 1) << "the queue moved on";
}

}  // namespace
}  // namespace scene_test
