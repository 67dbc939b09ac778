// Card memory in its lesson scene: the seeded layout, a wrong pair that holds every click while
// it shows and turns back, then every pair found and the queue moved on once.
#include <set>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "games/scene/card_memory/card_game_object.h"
#include "games/scene/card_memory/card_match_game_controller.h"
#include "tests/games/scene/scene_fixture.h"

namespace scene_test {
namespace {

using games::scene::card_memory::CardGameObject;
using games::scene::card_memory::CardMatchGameController;

class CardMemory : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Open("Card Memory Lesson");
    game = Find<CardMatchGameController>();
    ASSERT_NE(game, nullptr);
    cards = game->CardsParentObject->GetComponentsInChildren<CardGameObject>();
  }
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (auto* c : cards) ids.push_back(c->Id);
    return ids;
  }
  // The first card with `id` that is not `other`.
  CardGameObject* CardWith(int id, CardGameObject* other = nullptr) const {
    for (auto* c : cards)
      if (c->Id == id && c != other) return c;
    return nullptr;
  }
  static bool FaceUp(CardGameObject* c) { return c->GetComponent<engine::Image>()->sprite.get() == c->Sprite.get(); }

  CardMatchGameController* game = nullptr;
  std::vector<CardGameObject*> cards;
};

TEST_F(CardMemory, SeededLayoutKeepsEachKindsCopiesTogether) {
  ASSERT_EQ(cards.size(), 8u);
  EXPECT_EQ(game->_maxScore, 4);
  const std::vector<int> first = Ids();
  std::set<int> kinds;
  for (size_t i = 0; i < first.size(); i += 2) {
    EXPECT_EQ(first[i], first[i + 1]) << "the copies of a kind are laid out one after the other";
    kinds.insert(first[i]);
  }
  EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4}));
  for (auto* c : cards) EXPECT_FALSE(FaceUp(c)) << "every card starts face down";

  // The same seed lays the same order out again.
  engine::Random::InitState(20240302);
  Open("Card Memory Lesson");
  game = Find<CardMatchGameController>();
  cards = game->CardsParentObject->GetComponentsInChildren<CardGameObject>();
  EXPECT_EQ(Ids(), first);
}

TEST_F(CardMemory, WrongPairHoldsClicksThenEveryPairEndsTheGame) {
  CardGameObject* a = cards[0];
  CardGameObject* b = CardWith(cards[0]->Id == 1 ? 2 : 1);
  ASSERT_TRUE(a && b);
  TapUi(a->gameObject());
  TapUi(b->gameObject());
  EXPECT_TRUE(game->Wait) << "a wrong pair holds input";
  Seconds(0.5);
  EXPECT_TRUE(FaceUp(a) && FaceUp(b));
  CardGameObject* third = CardWith(a->Id, a);
  TapUi(third->gameObject());
  Seconds(0.4);
  EXPECT_FALSE(FaceUp(third)) << "a click while the wrong pair shows is ignored";
  Seconds(1.5);  // the wait, then both turn back
  EXPECT_FALSE(game->Wait);
  EXPECT_FALSE(FaceUp(a) || FaceUp(b)) << "the wrong pair turned back";
  EXPECT_TRUE(a->isClickEnabled && b->isClickEnabled);
  EXPECT_EQ(game->_score, 0);

  engine::LogCapture log;
  for (int id = 1; id <= 4; ++id) {
    CardGameObject* x = CardWith(id);
    CardGameObject* y = CardWith(id, x);
    TapUi(x->gameObject());
    TapUi(y->gameObject());
    Seconds(0.8);
    EXPECT_EQ(game->_score, id);
    if (id == 4) break;  // the last pair ends the game: its controls hide at once
    EXPECT_TRUE(FaceUp(x) && FaceUp(y)) << "a found pair stays face up";
    TapUi(x->gameObject());
    Seconds(0.8);
    EXPECT_TRUE(FaceUp(x)) << "a found card cannot be turned back";
  }
  EXPECT_TRUE(game->CheckTaskComplete());
  EXPECT_FALSE(game->UiElements->activeSelf()) << "the controls hide";
  EXPECT_EQ(QueuePage(), 1) << "the queue moved on to its closing page";
  EXPECT_EQ(log.Count("Finish this game first!"), 0u);
}

}  // namespace
}  // namespace scene_test
