// The zoo carousel in its lesson scene: an animal dropped on another cage stays unmatched, on
// its own cage it shows there once (dropping it again scores nothing), a full carousel turns
// once with its cages upright and the next level comes; the last level hands the queue on.
#include <cmath>

#include "engine/core/transform.h"
#include "games/scene/zoo_carousel/zoo_carousel_game_controller.h"
#include "tests/games/scene/scene_fixture.h"

namespace scene_test {
namespace {

using games::scene::zoo_carousel::Animal;
using games::scene::zoo_carousel::ZooCarouselGameController;

float Norm(float a) { return std::fmod(std::fmod(a, 360.f) + 540.f, 360.f) - 180.f; }

class Zoo : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Open("Zoo Carousel Lesson");
    game = ZooCarouselGameController::Instance.get();
    ASSERT_NE(game, nullptr);
    Seconds(1.3);  // the animals fade in
  }
  Animal* AnimalOf(int i) { return game->Constructor().Animals[static_cast<size_t>(i)].get(); }
  Animal* Cage(int i) { return game->Constructor()._carousel->Placeholders[static_cast<size_t>(i)].get(); }
  void Drop(int animal, int cage) {
    DragWorld(AnimalOf(animal)->transform()->position(), Cage(cage)->transform()->position(), 30);
    Seconds(1.6);  // the burst, and the animal glides home
  }
  ZooCarouselGameController* game = nullptr;
};

TEST_F(Zoo, EachAnimalMatchesOnceAndAFullCarouselTurnsToTheNextLevel) {
  auto& c = game->Constructor();
  ASSERT_EQ(c.Levels.size(), 2u);
  Drop(0, 1);
  EXPECT_FALSE(AnimalOf(0)->matched) << "another cage takes no animal";
  EXPECT_EQ(c.Levels[0].score, 0);
  Drop(0, 0);
  EXPECT_TRUE(AnimalOf(0)->matched);
  EXPECT_EQ(Cage(0)->GetComponent<engine::SpriteRenderer>()->sprite.get(), c.Levels[0]._correctAnswerSprites[0].get());
  EXPECT_FALSE(AnimalOf(0)->GetComponent<engine::SpriteRenderer>()->sprite) << "the animal's picture is cleared";
  Drop(0, 0);
  EXPECT_EQ(c.Levels[0].score, 1) << "a matched animal cannot score again";

  Drop(1, 1);
  Drop(2, 2);
  EXPECT_EQ(c.Levels[0].score, 3);
  EXPECT_EQ(c.currentLevel, 1) << "the last match starts the turn";
  Seconds(3);
  engine::Transform* carousel = c._carousel->transform();
  EXPECT_GT(std::fabs(Norm(carousel->eulerAngles().z)), 10.f) << "turning";
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Norm(Cage(i)->transform()->eulerAngles().z), 0.f, 0.5f) << "cages stay upright";
  Seconds(4);
  EXPECT_NEAR(Norm(carousel->eulerAngles().z), 0.f, 0.5f) << "one full turn ends where it began";
  EXPECT_EQ(Cage(0)->GetComponent<engine::SpriteRenderer>()->sprite.get(), c.Levels[1]._placeholderSprites[0].get());
  EXPECT_FALSE(AnimalOf(0)->matched);
  Seconds(1.3);
  for (int i = 0; i < 3; ++i) Drop(i, i);
  Seconds(7);
  EXPECT_TRUE(game->CheckTaskComplete());
  EXPECT_FALSE(game->UIElements->activeSelf());
  EXPECT_EQ(QueuePage(), 1);
}

}  // namespace
}  // namespace scene_test
