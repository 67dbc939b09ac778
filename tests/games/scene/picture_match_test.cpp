// Picture match in its lesson scene: each tile cycles through its own order of the pictures, the
// row locks once every tile shows its asked picture, and the finished page follows.
#include <set>

#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "games/scene/picture_match/picture_match_game_controller.h"
#include "tests/games/scene/scene_fixture.h"

namespace scene_test {
namespace {

using games::scene::picture_match::PictureMatchGameController;
using games::scene::picture_match::PicturePiece;

class PictureMatch : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Open("Picture Match Lesson");
    game = PictureMatchGameController::Instance.get();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->Games.size(), 1u);
    for (const auto& t : game->Games[0].tiles) tiles.push_back(t.get());
  }
  PictureMatchGameController* game = nullptr;
  std::vector<PicturePiece*> tiles;
};

TEST_F(PictureMatch, TilesCycleUntilTheRowMatchesThenLock) {
  ASSERT_EQ(tiles.size(), 3u);
  ASSERT_FALSE(game->CheckTaskComplete()) << "the seeded start is not solved already";
  // A tile of n pictures comes back to its first after n taps, showing each once.
  PicturePiece* first = tiles[0];
  const size_t n = first->_sprites.size();
  ASSERT_EQ(n, 3u);
  const int start = first->GetPieceId();
  std::set<int> seen{start};
  for (size_t i = 1; i < n; ++i) {
    Tap(first->gameObject());
    seen.insert(first->GetPieceId());
  }
  EXPECT_EQ(seen.size(), n);
  Tap(first->gameObject());
  EXPECT_EQ(first->GetPieceId(), start);
  EXPECT_EQ(first->GetComponent<engine::SpriteRenderer>()->sprite.get(), first->_sprites[0].sprite.get());

  const std::vector<int>& asked = game->Games[0].GetCorrectMatches();
  for (size_t i = 0; i < tiles.size(); ++i)
    for (int taps = 0; taps < 3 && tiles[i]->GetPieceId() != asked[i]; ++taps) {
      EXPECT_FALSE(game->CheckTaskComplete()) << "solved before the row matched";
      Tap(tiles[i]->gameObject());
    }
  EXPECT_TRUE(game->CheckTaskComplete());
  for (auto* t : tiles) EXPECT_TRUE(t->finished);
  EXPECT_TRUE(game->_particleSystem->isPlaying());
  Tap(tiles[1]->gameObject());
  EXPECT_EQ(tiles[1]->GetPieceId(), asked[1]) << "a locked tile keeps its picture";
  EXPECT_FALSE(game->finishedObjects->activeSelf());
  Seconds(1.6);
  EXPECT_TRUE(game->finishedObjects->activeSelf());
}

}  // namespace
}  // namespace scene_test
