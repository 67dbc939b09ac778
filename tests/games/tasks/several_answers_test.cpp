// The picture choice game with several answers on the simulated clock: the grid built per level,
// marks toggled on the pieces' backdrops, the marked set judged against the right set, the
// verdict messages, the end screen with one post and end particles, and the replay.
#include <set>
#include <string>
#include <vector>

#include "engine/content/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/tasks/picture_choice/my_game_manager.h"
#include "task_fixture.h"

namespace tasks_test {
namespace {

using namespace games::tasks::picture_choice;

// Assembles the whole game in code, from the piece parent to the end screen, and plays it by
// pressing pieces and buttons directly. Transitions are recognised by the game's inTask flag:
// Check starts one, Settle lets time pass until it is over, and only then do presses count again.
// Pieces are looked up anew on each call because each level makes its own. A play-through is
// therefore Mark, Check, Settle for each level, ending with gameEnd set and one posted row.
class SeveralAnswers : public TaskFixture {
 protected:
  // Levels of `pictures` pieces with their right sets.
  void Build(const std::vector<std::pair<int, std::vector<int>>>& data) {
    // Kept inactive until the fields below are filled, so the game does not start on empty
    // references.
    engine::GameObject* root = Make("Picture Choice", nullptr, {}, false);
    game = root->AddComponent<MyGameManager>();
    pieces = Make("Pieces", root);
    engine::GameObject* back = Make("Backdrop", root, {}, false);
    back->AddComponent<engine::SpriteRenderer>()->sprite = engine::Resources::Load<engine::Sprite>("Tasks/PictureChoice/Pieces/Back");
    engine::Sprite* apple = engine::Resources::Load<engine::Sprite>("Tasks/PictureChoice/Pieces/Apple");
    for (const auto& [count, rightSet] : data) {
      Level level;
      level.spriteBackFon = back->transform();
      // The pieces of a level share one picture, so they differ by index alone, and the right set
      // is a list of those indices.
      level.figuresOnLevel.assign(static_cast<size_t>(count), engine::Ref<engine::Sprite>(apple));
      level.correctAnswerIndex = rightSet;
      level.levelText = "Mark the apples";
      game->levels.push_back(level);
    }
    // Only the first level gets a localized question. The Russian text is expected on screen there
    // in place of levelText.
    game->levels[0].localizedString = {0, "Отметь все фрукты", "", "Mark all the fruits"};
    question = Make("Question", root)->AddComponent<engine::Text>();
    game->gameTextTransform = question->transform();
    for (auto* msg : {&game->correctAnswerText, &game->wrongAnswerText}) {
      engine::GameObject* m = Make("Message", root, {}, false);
      m->AddComponent<engine::Image>();
      *msg = m->transform();
    }
    holder = Make("Button Holder", root);
    engine::GameObject* c = Make("Check", holder);
    check = c->AddComponent<engine::Button>();
    // The test adds no click listener, so the link from the button to the game comes from this
    // component; the replay button below gets its own in the same way.
    c->AddComponent<ButtonCheckAnswer>();
    game->ButtonHolder = holder;
    game->nextButt = c->transform();
    outro = Make("Outro", root, {}, false);
    game->outro = outro;
    engine::GameObject* r = Make("Replay", root, {}, false);
    r->AddComponent<engine::Image>();
    replay = r->AddComponent<engine::Button>();
    r->AddComponent<MyReplayGame>();
    game->replayButton = r->transform();
    game->parent = pieces->transform();
    root->SetActive(true);
    // Settle returns at once while inTask is false, so the game gets a moment to begin its opening
    // transition first.
    Seconds(0.05);
    Settle();
  }
  // Waits for at most 100 * 0.1 = 10 simulated seconds, then fails instead of looping on a
  // transition that does not end.
  void Settle() {
    for (int i = 0; i < 100 && game->inTask; ++i) Seconds(0.1);
    ASSERT_FALSE(game->inTask);
    Seconds(0.05);
  }
  std::vector<MyGameElementController*> Pieces() const { return pieces->GetComponentsInChildren<MyGameElementController>(); }
  // Presses the pieces directly, without a pointer or hit test. An index may appear twice, which
  // marks the piece and takes the mark back.
  void Mark(const std::vector<int>& indices) {
    auto all = Pieces();
    for (int i : indices) all[static_cast<size_t>(i)]->OnMouseDown();
  }
  void Check() { check->onClick.Invoke(); }

  MyGameManager* game = nullptr;
  engine::GameObject* pieces = nullptr;
  engine::GameObject* holder = nullptr;
  engine::GameObject* outro = nullptr;
  engine::Ref<engine::Text> question;
  engine::Ref<engine::Button> check;
  engine::Ref<engine::Button> replay;
};

TEST_F(SeveralAnswers, SixPiecesFillTwoColumnsAndAPressTogglesTheMark) {
  Build({{6, {0, 2}}});
  auto all = Pieces();
  ASSERT_EQ(all.size(), 6u);
  // Pieces fill two columns line by line: x is -2.5 or 2.5 by i % 2, and y starts at 1.5 and drops
  // by 2 for each i / 2. Piece 3 is in column 1, row 1, at (2.5, -0.5).
  const engine::Vector3 places[] = {{-2.5f, 1.5f, 0}, {2.5f, 1.5f, 0}, {-2.5f, -0.5f, 0},
                                    {2.5f, -0.5f, 0}, {-2.5f, -2.5f, 0}, {2.5f, -2.5f, 0}};
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i]->transform()->localPosition(), places[i]) << i;
    EXPECT_EQ(all[i]->index, static_cast<int>(i));
    EXPECT_NEAR(all[i]->transform()->lossyScale().x, 2.25f, 1e-4f);
    // The picture is a child of the enlarged piece, so it has to undo the 2.25 scale of its parent
    // to come out at 1.
    auto* picture = all[i]->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
    EXPECT_NEAR(picture->transform()->lossyScale().x, 1.f, 1e-4f) << "the picture keeps its own size";
    EXPECT_EQ(picture->sortingOrder, 2);
  }
  EXPECT_EQ(question->text(), "Отметь все фрукты");
  Mark({3});
  EXPECT_EQ(all[3]->backFon->color, engine::Color(0, 1, 0, 1));
  Mark({3});
  EXPECT_EQ(all[3]->backFon->color, engine::Color(1, 1, 1, 1));
  // Taking a mark back restores the white backdrop and also removes the piece from the selection
  // that the check judges.
  EXPECT_TRUE(game->currentSelectPieces.empty());
}

TEST_F(SeveralAnswers, TheLevelIsRightOnlyWhenTheMarkedSetEqualsTheRightSet) {
  struct Case {
    const char* name;
    std::vector<int> right;
    std::vector<int> marked;
    bool isRight;
  };
  // The sets are compared whole, so order does not matter, while a missing or an extra piece fails
  // the level. In {1, 3, 3} the second press on 3 undoes the first and leaves {1}. Two empty sets
  // are equal, so checking with no marks is right when no piece is.
  const Case cases[] = {
      {"the right set", {0, 2, 4}, {0, 2, 4}, true},
      {"in another order", {0, 2, 4}, {4, 0, 2}, true},
      {"a subset", {0, 2, 4}, {0, 2}, false},
      {"one extra", {0, 2, 4}, {0, 1, 2, 4}, false},
      {"a mark taken back", {1}, {1, 3, 3}, true},
      {"nothing right, nothing marked", {}, {}, true},
      {"nothing right, one marked", {}, {5}, false},
  };
  // One level per case, played in a row.
  SignIn("several_cases_kid");
  std::vector<std::pair<int, std::vector<int>>> levels;
  for (const Case& c : cases) levels.push_back({6, c.right});
  Build(levels);
  int score = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Pieces().size(), 6u);
    Mark(c.marked);
    Check();
    EXPECT_TRUE(game->inTask);
    // Long enough for the pieces to be gone and the verdict to show, but still inside the
    // transition; Settle at the end of the loop sees it out.
    Seconds(1.5);
    EXPECT_TRUE(Pieces().empty()) << "the pieces fade and go first";
    EXPECT_TRUE((c.isRight ? game->correctAnswerText : game->wrongAnswerText)->gameObject()->activeSelf());
    EXPECT_FALSE((c.isRight ? game->wrongAnswerText : game->correctAnswerText)->gameObject()->activeSelf());
    score += c.isRight ? 1 : 0;
    EXPECT_EQ(LessonStatistic::Score, score);
    Settle();
  }
  EXPECT_TRUE(game->gameEnd);
  const auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  // Four of the seven cases are right, so the single row for the whole run carries a score of 4.
  EXPECT_EQ(rows[0].score, score);
}

TEST_F(SeveralAnswers, AReplayPressedWhileTheEndScreenFadesInWaitsForIt) {
  SignIn("several_fast_kid");
  Build({{2, {0}}});
  Mark({0});
  Check();
  // Short steps of 0.02 seconds stop the clock soon after gameEnd is set, while the end screen is
  // still fading in. Larger steps could run past that window.
  for (int i = 0; i < 1000 && !game->gameEnd; ++i) Seconds(0.02);
  ASSERT_TRUE(game->gameEnd);
  replay->onClick.Invoke();  // the end screen is still fading in
  Settle();
  EXPECT_TRUE(game->gameEnd) << "the press is ignored until the end screen stands";
  EXPECT_TRUE(replay->gameObject()->activeSelf());
  replay->onClick.Invoke();
  Settle();
  EXPECT_FALSE(game->gameEnd);
  // Had the early press been kept and run as well, the level would have been made twice and show
  // more than two pieces.
  EXPECT_EQ(Pieces().size(), 2u) << "the level is made once, and whole";
  EXPECT_FALSE(replay->gameObject()->activeSelf());
}

TEST_F(SeveralAnswers, TwoLevelsToTheEndScreenAndAReplayThatStartsAgain) {
  SignIn("several_kid");
  Build({{4, {1}}, {2, {0, 1}}});
  Mark({1});
  Check();
  // Pressed again during the transition. Had it counted, the second level could have been judged
  // before it was played.
  Check();
  Mark({0});
  // The one selected piece is the mark on 1 from before the check; the press on 0 added nothing.
  EXPECT_EQ(game->currentSelectPieces.size(), 1u) << "pieces and the check are ignored during a transition";
  Settle();
  ASSERT_EQ(Pieces().size(), 2u);
  EXPECT_TRUE(game->currentSelectPieces.empty()) << "marks never carry over";
  for (auto* p : Pieces()) EXPECT_EQ(p->backFon->color, engine::Color(1, 1, 1, 1));
  Mark({0, 1});
  Check();
  Settle();
  EXPECT_TRUE(game->gameEnd);
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_FALSE(question->gameObject()->activeSelf());
  EXPECT_TRUE(outro->activeSelf());
  EXPECT_TRUE(replay->gameObject()->activeSelf());
  ASSERT_TRUE(game->endPS);
  const auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 2);
  EXPECT_TRUE(rows[0].isRight);
  Check();
  EXPECT_FALSE(game->inTask) << "the check is ignored on the end screen";

  replay->onClick.Invoke();
  // Checked right after the press, with no time in between, so the particles and the end panel go
  // before the transition back to the first level runs.
  EXPECT_FALSE(game->endPS) << "a replay press removes the end particles";
  EXPECT_FALSE(outro->activeSelf());
  Settle();
  EXPECT_FALSE(game->gameEnd);
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_TRUE(question->gameObject()->activeSelf());
  EXPECT_FALSE(replay->gameObject()->activeSelf());
  EXPECT_EQ(Pieces().size(), 4u) << "the first level again";
  // The replay has begun a new lesson run, and the rest of the test plays it through to a post of
  // its own.
  EXPECT_TRUE(LessonStatistic::HasStart);
  Mark({1});
  Check();
  Settle();
  Mark({0, 1});
  Check();
  Settle();
  EXPECT_TRUE(game->gameEnd);
  // One row for each time the end was reached, so the second run added exactly one.
  EXPECT_EQ(Rows(2).size(), 2u) << "the replay button works again at the second end";
}

}  // namespace
}  // namespace tasks_test
