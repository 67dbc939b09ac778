// The option games on their own scene with scripted taps: pictures take taps only after their
// entry animation, a wrong picture shakes with every picture off for the shake, a right one
// colours the next star and brings the next question, each game rebuilds the star row, and the
// last answer hands over to the game queue without a statistic.
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/colliders_2d.h"
#include "frameworks/sequencers/game_manager.h"
#include "games/tasks/option_games/option_games_manager.h"
#include "games/tasks/option_games/shake_object.h"
#include "tests/games/scene/scene_game_fixture.h"

namespace tasks_test {
namespace {

using games::tasks::option_games::OptionGameController;
using games::tasks::option_games::OptionGamesManager;
using games::tasks::option_games::ShakeObject;

// Loads the lesson scene and plays it through the manager singleton, reading game, question and
// pictures afresh on each call instead of caching them, because they change as answers come in.
// Open must run first, since the other helpers reach everything through manager. A picture is a
// child of the current question object, and its state is judged by its collider, its position and
// the presence of a ShakeObject. One test plays both games to the end, starting with a wrong
// answer; the other checks input that must leave the game where it is.
class OptionGames : public scene_test::SceneGameFixture {
 protected:
  void Open() {
    OpenScene("Option Games Lesson");
    // The singleton alone is not enough: the helpers also need a current game, so both are
    // awaited. A failed assertion here leaves only Open, not the calling test, and manager then
    // stays null.
    ASSERT_TRUE(kl::test::PumpUntil(host, [] { return OptionGamesManager::Instance && OptionGamesManager::Instance->GetCurrentGame(); }, 120));
    manager = OptionGamesManager::Instance;
  }
  OptionGameController* Game() { return manager->GetCurrentGame(); }
  engine::GameObject* Picture(int k) {
    engine::GameObject* q = Game() ? Game()->CurrentQuestionObject() : nullptr;
    // Gives null when there is no question or k is past the last child; k must not be negative.
    return q && k < static_cast<int>(q->childCount()) ? q->GetChild(static_cast<size_t>(k)) : nullptr;
  }
  int Pictures() {
    engine::GameObject* q = Game() ? Game()->CurrentQuestionObject() : nullptr;
    return q ? static_cast<int>(q->childCount()) : 0;
  }
  // Pictures of the current question whose collider takes taps.
  int Tappable() {
    int n = 0;
    // A picture without a box collider counts as not tappable, so WaitTappable would time out on
    // it.
    for (int k = 0; k < Pictures(); ++k)
      if (auto* c = Picture(k)->GetComponent<engine::BoxCollider2D>(); c && c->enabled()) ++n;
    return n;
  }
  void WaitTappable() {
    // Without the first condition, a moment with no question would pass at once as 0 == 0.
    ASSERT_TRUE(kl::test::PumpUntil(host, [this] { return Pictures() > 0 && Tappable() == Pictures(); }, 120)) << "the pictures never took taps";
  }
  std::string Star(size_t i) const {
    // An index past the row, an empty slot or a star without a sprite gives an empty name, so a
    // comparison fails instead of crashing.
    return i < manager->starsBar.size() && manager->starsBar[i] && manager->starsBar[i]->sprite ? manager->starsBar[i]->sprite->name() : "";
  }
  int Right() { return manager->GetCorrectAnswerOfCurrentQuestion(); }

  engine::Ref<OptionGamesManager> manager;
};

TEST_F(OptionGames, RightPicturesColourTheStarsAndTheLastAnswerHandsOver) {
  Open();
  ASSERT_EQ(manager->games.size(), 2u);
  EXPECT_TRUE(manager->uiElementsParentGameObject->activeSelf());
  ASSERT_EQ(manager->starsBar.size(), 2u);
  EXPECT_EQ(Star(0), "StarGrey");
  EXPECT_EQ(manager->gameTextObject->text(), Game()->CurrentQuestion()->GetQuestionText());
  EXPECT_FALSE(manager->gameTextObject->text().empty());

  // Still coming in: no colliders yet, so the right picture's tap is lost.
  Tap(Picture(Right()));
  EXPECT_EQ(Game()->Score(), 0);
  WaitTappable();

  // A wrong picture shakes; every picture is off until the shake ends.
  const int wrong = Right() == 0 ? 1 : 0;
  const float homeX = Picture(wrong)->transform()->localPosition().x;
  Tap(Picture(wrong));
  ASSERT_NE(Picture(wrong)->GetComponent<ShakeObject>(), nullptr);
  EXPECT_EQ(Tappable(), 0);
  Tap(Picture(Right()));
  EXPECT_EQ(Game()->Score(), 0) << "a tap during the shake counted";
  // Samples the middle of the shake; together with the 0.7 s below, one second passes before the
  // picture must be home again with its ShakeObject removed.
  Seconds(0.3);
  EXPECT_GT(std::fabs(Picture(wrong)->transform()->localPosition().x - homeX), 0.05f) << "no shake";
  Seconds(0.7);
  EXPECT_EQ(Picture(wrong)->GetComponent<ShakeObject>(), nullptr);
  EXPECT_FLOAT_EQ(Picture(wrong)->transform()->localPosition().x, homeX);
  EXPECT_EQ(Tappable(), Pictures());

  // The wrong answer above did not advance anything, so the loop still begins at game 0, question
  // 0.
  for (int game = 0; game < 2; ++game) {
    SCOPED_TRACE("game " + std::to_string(game));
    ASSERT_EQ(manager->_currentGamePosition, game);
    ASSERT_EQ(manager->starsBar.size(), 2u);
    EXPECT_EQ(Star(0), "StarGrey") << "each game starts a grey row";
    EXPECT_EQ(manager->decorationsParentGameObject->childCount(), 2u);
    EXPECT_EQ(manager->gameElementsGameObject->childCount(), 2u) << "only this game's questions exist";
    for (int question = 0; question < 2; ++question) {
      SCOPED_TRACE("question " + std::to_string(question));
      WaitTappable();
      // Taken before the tap, because afterwards the game may already report the next question
      // while the wait below asks about this one.
      engine::Ref<engine::GameObject> shown(Game()->CurrentQuestionObject());
      Tap(Picture(Right()));
      EXPECT_EQ(Star(static_cast<size_t>(question)), "StarGold");
      // Checked for the first question only; after the second, both stars are gold.
      if (question == 0) EXPECT_EQ(Star(1), "StarGrey");
      EXPECT_EQ(Tappable(), 0) << "taps go on during the right answer's effect";
      const int position = manager->_currentGamePosition;
      // Three ways to be done: the game position moved on, the question object is gone, or it was
      // switched off. The first covers the last question of a game.
      ASSERT_TRUE(kl::test::PumpUntil(host, [&] { return manager->_currentGamePosition != position || !shown || !shown->activeSelf(); }, 240));
    }
  }
  // One past the last index, as there are two games.
  EXPECT_EQ(manager->_currentGamePosition, 2);
  EXPECT_FALSE(manager->uiElementsParentGameObject->activeSelf());
  engine::GameObject* done = frameworks::sequencers::GameManager::GetInstance()->gameObject()->FindChild("Well Done");
  ASSERT_NE(done, nullptr);
  EXPECT_TRUE(done->activeSelf()) << "the queue did not move on";
  EXPECT_EQ(LessonStatistic::Score, 0) << "this game keeps no score";
}

TEST_F(OptionGames, TapsBesideThePicturesDoNothingAndAnUnfinishedGameStays) {
  Open();
  WaitTappable();
  Tap(manager->decorationsParentGameObject->GetChild(0));
  TapAtWorld({0, 3.6f, 0});
  // Short enough to catch a shake still running, since the other test sees one at 0.3 s; a stray
  // hit would leave the colliders off here.
  Seconds(0.2);
  EXPECT_EQ(Tappable(), Pictures()) << "a tap beside the pictures shook one";
  for (int k = 0; k < Pictures(); ++k) EXPECT_EQ(Picture(k)->GetComponent<ShakeObject>(), nullptr);

  engine::LogCapture log;
  // Reports the game as finished without a single answer; the capture must already exist to catch
  // the message.
  manager->CurrentGameFinished(Game());
  EXPECT_TRUE(log.Contains("Finish this game first!"));
  EXPECT_EQ(manager->_currentGamePosition, 0);
}

}  // namespace
}  // namespace tasks_test
