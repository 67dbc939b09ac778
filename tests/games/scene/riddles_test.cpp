// The riddle game in its lesson scene: a wrong tap changes nothing, the right one shows the
// answer and ignores taps while it plays, and after the last riddle the queue moves on.
#include "engine/core/transform.h"
#include "games/scene/riddles/riddle_game_controller.h"
#include "tests/games/scene/scene_fixture.h"

namespace scene_test {
namespace {

using games::scene::riddles::OptionObject;
using games::scene::riddles::RiddleGameController;

class Riddles : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Open("Riddle Lesson");
    game = Find<RiddleGameController>();
    ASSERT_NE(game, nullptr);
    Seconds(1.5);  // the first riddle's text and options come in
  }
  OptionObject* Option(bool right) {
    const int id = game->_riddles[static_cast<size_t>(game->currentRiddle)]._correctAnswer;
    for (const auto& o : game->OptionObjects)
      if ((o->ID == id) == right) return o.get();
    return nullptr;
  }
  RiddleGameController* game = nullptr;
};

TEST_F(Riddles, WrongTapsChangeNothingRightOnesAnswerEachRiddleThenTheQueueMovesOn) {
  ASSERT_EQ(game->_riddles.size(), 3u);
  ASSERT_EQ(game->OptionObjects.size(), 3u);
  EXPECT_EQ(game->currentRiddle, 0);
  EXPECT_EQ(game->QuestionText->text(), game->_riddles[0]._question.ru) << "the riddle reads in the interface language";
  for (const auto& o : game->OptionObjects) EXPECT_NEAR(o->transform()->localScale().x, 1.f, 1e-4) << "options scaled in";

  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE("riddle " + std::to_string(r + 1));
    ASSERT_EQ(game->currentRiddle, r);
    Tap(Option(false)->gameObject());
    Seconds(0.3);
    EXPECT_FALSE(game->isAnimating) << "a wrong tap starts nothing";
    engine::GameObject* answer = game->AnswerText->gameObject();
    EXPECT_TRUE(!answer->activeSelf() || answer->transform()->localScale().x == 0) << "no answer shows";
    EXPECT_EQ(game->currentRiddle, r);
    OptionObject* right = Option(true);
    Tap(right->gameObject());
    EXPECT_TRUE(game->isAnimating);
    Seconds(0.8);
    EXPECT_TRUE(game->AnswerText->gameObject()->activeSelf());
    EXPECT_NEAR(game->AnswerText->transform()->localScale().x, 1.f, 1e-4);
    EXPECT_EQ(game->AnswerText->text(), game->_riddles[static_cast<size_t>(r)]._answer.ru);
    Tap(right->gameObject());  // ignored while the answer plays
    Seconds(4);
    EXPECT_FALSE(game->isAnimating);
  }
  EXPECT_TRUE(game->CheckTaskComplete());
  EXPECT_FALSE(game->UIElements->activeSelf());
  EXPECT_EQ(QueuePage(), 1) << "the queue moved on once";
}

}  // namespace
}  // namespace scene_test
