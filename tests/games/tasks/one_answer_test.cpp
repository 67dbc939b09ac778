// The three one-answer picture choice games on the simulated clock: a level of prepared
// pictures, one selection, the check with its verdict, the next level either way, the end screen
// with one post, and the replay that starts the lesson again.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/localization/localized_database.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frameworks/tasks/level_in_task.h"
#include "games/tasks/picture_choice/comparison_game.h"
#include "games/tasks/picture_choice/learn_figures_game.h"
#include "games/tasks/picture_choice/position_in_space_game.h"
#include "task_fixture.h"

namespace tasks_test {
namespace {

using namespace games::tasks::picture_choice;

// The tint of a selected picture and the colour it returns to when cleared. The tests compare them
// exactly, so both are set in a single step and not faded.
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};

// The scene parts every one-answer game has: a level holder with a row of pictures per level,
// a question text, two verdict images, a check button and a replay button.
class OneAnswer : public TaskFixture {
 protected:
  // Builds one level object per entry of counts, each with that many pictures, and returns the
  // picture components by level and authored index. The index stays with the picture even when the
  // game later moves it. It also fills in holder, question, right and wrong, so Build() must call
  // it before handing those to the game.
  template <class Picture>
  std::vector<std::vector<Picture*>> Levels(engine::GameObject* root, const std::vector<int>& counts, bool markers,
                                            bool framed = false) {
    holder = Make("Levels", root);
    std::vector<std::vector<Picture*>> out;
    for (size_t k = 0; k < counts.size(); ++k) {
      // Levels start inactive; it is the game that brings up the first one, which the tests then
      // see through Shown().
      engine::GameObject* level = Make("Level " + std::to_string(k + 1), holder, {}, false);
      if (markers) level->AddComponent<frameworks::tasks::LevelInTask>();
      out.emplace_back();
      for (int i = 0; i < counts[k]; ++i) {
        // Places are 3 apart from x = -3: three pictures stand at -3, 0 and 3, two at -3 and 0.
        engine::GameObject* slot = Make("Picture " + std::to_string(i), level, {static_cast<float>(i) * 3 - 3, 0, 0});
        // Pictures with this tag are the ones the game moves around among their places.
        slot->setTag("Random");
        slot->AddComponent<engine::Image>();
        // In the framed form the picture component sits on a child, and both the child and the
        // slot above it have an Image. That lets a test tell a tint on the frame from one on the
        // figure.
        engine::GameObject* at = framed ? Make("Figure", slot) : slot;
        if (framed) at->AddComponent<engine::Image>();
        out.back().push_back(at->AddComponent<Picture>());
      }
    }
    question = Make("Question", root)->AddComponent<engine::Text>();
    // Both verdict images start hidden, so a check that shows one of them is visible as a change.
    right = Make("Right", root, {}, false)->transform();
    right->gameObject()->AddComponent<engine::Image>();
    wrong = Make("Wrong", root, {}, false)->transform();
    wrong->gameObject()->AddComponent<engine::Image>();
    return out;
  }
  // The parents are separate because two of the games hide the check button's holder at the end
  // while the replay button has to remain visible. The replay button starts inactive and appears
  // with the end screen.
  template <class Check>
  void Buttons(engine::GameObject* checkParent, engine::GameObject* replayParent) {
    engine::GameObject* c = Make("Check Button", checkParent);
    check = c->AddComponent<engine::Button>();
    c->AddComponent<Check>();
    engine::GameObject* r = Make("Replay Button", replayParent, {}, false);
    replay = r->AddComponent<engine::Button>();
    replay->gameObject()->AddComponent<engine::Image>();
  }
  engine::GameObject* Level(int k) const { return holder->GetChild(static_cast<size_t>(k)); }
  // Levels on screen, by index.
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (size_t k = 0; k < holder->childCount(); ++k)
      if (holder->GetChild(k)->activeSelf()) out.push_back(static_cast<int>(k));
    return out;
  }
  // Runs until the game's transition is over, for at most 120 x 0.1 = 12 s. It returns at once if
  // inTask is already false, so it is only useful after something has started a transition.
  template <class Game>
  void Settle(Game* game) {
    for (int i = 0; i < 120 && game->inTask; ++i) Seconds(0.1);
    ASSERT_FALSE(game->inTask) << "the transition never ended";
  }
  // Fires the button's event directly, without a touch or a test for visibility. That is why a
  // test can also press it on the end screen or during a transition and see the game itself
  // refuse.
  void Check() { check->onClick.Invoke(); }
  void Replay() { replay->onClick.Invoke(); }

  engine::GameObject* holder = nullptr;
  engine::Ref<engine::Text> question;
  engine::Ref<engine::Transform> right;
  engine::Ref<engine::Transform> wrong;
  engine::Ref<engine::Button> check;
  engine::Ref<engine::Button> replay;
};

// Goes straight to the picture's handler with empty event data, so neither the position nor the
// visibility of the picture matters.
template <class P>
void PressOn(P* picture) {
  picture->OnPointerDown(engine::PointerEventData{});
}

// ---- the comparison game ---------------------------------------------------------------------

class Comparison : public OneAnswer {
 protected:
  // The defaults give three levels of two pictures with the right ones at 0, 1 and 1. A test may
  // pass others, as the shuffle test does, but counts and answers must have the same length.
  void Build(std::vector<int> counts = {2, 2, 2}, std::vector<int> answers = {0, 1, 1}) {
    engine::GameObject* root = Make("Comparison", nullptr, {}, false);
    game = root->AddComponent<VimbloGameComparisonManager>();
    pictures = Levels<VimbloGameComparisonController>(root, counts, true);
    for (auto& level : pictures)
      for (size_t i = 0; i < level.size(); ++i) level[i]->currentIndex = static_cast<int>(i);
    Buttons<VimbloGameComparisonCheckButton>(root, root);
    replay->gameObject()->AddComponent<VimbloGameComparisonReplayButton>();
    game->levelHolder = holder->transform();
    game->textBox = question;
    game->localizedDatabase = engine::Resources::Load<core::localization::LocalizedDatabase>("Tasks/PictureChoice/ComparisonTexts");
    game->levelQuestionIds = {1, 2, 3};
    game->correctAnswerIndex = std::move(answers);
    game->correctAnswerImage = right;
    game->incorrectAnswerImage = wrong;
    game->replayButton = replay->transform();
    root->SetActive(true);
    // A short run first, so that the opening transition is under way before Settle looks at
    // inTask; otherwise Settle could return before the first level is shown.
    Seconds(0.05);
    Settle(game);
  }
  VimbloGameComparisonManager* game = nullptr;
  std::vector<std::vector<VimbloGameComparisonController*>> pictures;
};

TEST_F(Comparison, OneSelectionIsCheckedAndEveryLevelFollowsRightOrWrongToOnePost) {
  SignIn("comparison_kid");
  Build();
  EXPECT_EQ(Shown(), std::vector<int>{0});
  EXPECT_EQ(game->currentLevel, 1) << "the counter runs one ahead of the level on screen";
  EXPECT_EQ(question->text(), "Какой мяч больше?");
  EXPECT_TRUE(LessonStatistic::HasStart);

  Check();
  EXPECT_FALSE(game->inTask) << "a check with nothing selected does nothing";
  auto& a = pictures[0][0];
  auto& b = pictures[0][1];
  // Pressing b after a moves the selection, since only one picture can be held. Pressing b a
  // second time drops it again, which brings back the case of a check with nothing selected.
  PressOn(a);
  PressOn(b);
  EXPECT_EQ(a->image->color, kWhite);
  EXPECT_EQ(b->image->color, kGreen);
  EXPECT_TRUE(b->isSelected);
  PressOn(b);
  EXPECT_EQ(b->image->color, kWhite);
  EXPECT_FALSE(game->currentSelected);
  Check();
  EXPECT_FALSE(game->inTask);

  // Level 1 right (index 0), level 2 wrong (0 picked, 1 right), level 3 right.
  const int picks[] = {0, 0, 1};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("level " + std::to_string(k + 1));
    ASSERT_EQ(Shown(), std::vector<int>{k});
    PressOn(pictures[static_cast<size_t>(k)][static_cast<size_t>(picks[k])]);
    Check();
    EXPECT_TRUE(game->inTask);
    EXPECT_EQ(pictures[static_cast<size_t>(k)][static_cast<size_t>(picks[k])]->image->color, kWhite)
        << "the check clears the selection";
    // The press falls while inTask is true, right after the check has emptied currentSelected, so
    // a picture accepted by mistake would be seen here.
    PressOn(pictures[static_cast<size_t>(k)][0]);
    EXPECT_FALSE(game->currentSelected) << "pictures are ignored during a check";
    Seconds(0.5);
    // For the second level 0 was picked and 1 is right, so the wrong image must show and the right
    // one must not. The first (0 and 0) and third (1 and 1) are the other way round.
    const bool isRight = picks[k] == game->correctAnswerIndex[static_cast<size_t>(k)];
    EXPECT_TRUE((isRight ? right : wrong)->gameObject()->activeSelf());
    EXPECT_FALSE((isRight ? wrong : right)->gameObject()->activeSelf());
    Settle(game);
  }
  EXPECT_TRUE(game->gameIsEnd);
  EXPECT_TRUE(replay->gameObject()->activeSelf());
  EXPECT_TRUE(Shown().empty());
  // Two right levels out of three give a score of 2. The row's verdict stays true all the same: in
  // this game a wrong pick costs the point only.
  const auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 2) << "the wrong answer cost its level";
  EXPECT_TRUE(rows[0].isRight);

  PressOn(pictures[2][1]);
  Check();
  EXPECT_FALSE(game->inTask) << "the check is ignored on the end screen";

  // The score is back to 0 as soon as the replay is pressed, before the first level has returned.
  Replay();
  EXPECT_EQ(LessonStatistic::Score, 0);
  Settle(game);
  EXPECT_FALSE(game->gameIsEnd);
  EXPECT_FALSE(replay->gameObject()->activeSelf());
  EXPECT_EQ(Shown(), std::vector<int>{0});
  EXPECT_TRUE(LessonStatistic::HasStart) << "a replay starts the lesson again";
  // Time for a stray post: starting over must not send a second row, since the new run has not
  // been finished.
  Seconds(2);
  EXPECT_EQ(backend->Statistics(playerId).size(), 1u);
}

TEST_F(Comparison, TaggedPicturesChangePlacesAtStartAndAtEveryReplay) {
  // Over several seeds the right picture does not always stay where it was authored, and every
  // level keeps its own set of places.
  std::set<float> firstPlaces;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    // Fixed seeds make the eight arrangements the same on each run of the test, so its result does
    // not depend on chance.
    engine::Random::InitState(seed);
    Build({3, 3, 3}, {0, 0, 0});
    for (auto& level : pictures) {
      std::set<float> xs;
      for (auto* p : level) xs.insert(p->transform()->position().x);
      // The set of places must be exactly the authored three. Two pictures on one spot would leave
      // only two values, and a swap with another place would add a foreign one.
      EXPECT_EQ(xs, (std::set<float>{-3, 0, 3}));
    }
    firstPlaces.insert(pictures[0][0]->transform()->position().x);
    // The finished game is removed, and a moment is run for the removal to take effect, before the
    // next seed builds another one.
    engine::Destroy(game->gameObject());
    Seconds(0.05);
  }
  EXPECT_GT(firstPlaces.size(), 1u);
}

TEST_F(Comparison, AReplayPressDuringATransitionIsIgnored) {
  Build();
  PressOn(pictures[0][0]);
  Check();
  // Pressed while the check is still running. Had it been accepted, the lesson would be back at
  // its first level with currentLevel 1; instead the right answer leads on to level 2.
  Replay();
  Settle(game);
  EXPECT_EQ(game->currentLevel, 2) << "the check went on to level 2";
  EXPECT_EQ(Shown(), std::vector<int>{1});
}

// ---- the position-in-space game --------------------------------------------------------------

class Position : public OneAnswer {
 protected:
  // Two levels, of three and two pictures, both with picture 1 as the right one. The fields are
  // filled in while the root is inactive, and the lesson starts when it is activated.
  void Build() {
    engine::GameObject* root = Make("Position", nullptr, {}, false);
    game = root->AddComponent<PositionInSpaceGameManager>();
    pictures = Levels<PositionInSpaceElementController>(root, {3, 2}, true);
    for (auto& level : pictures)
      for (size_t i = 0; i < level.size(); ++i) level[i]->index = static_cast<int>(i);
    // The check button gets a parent of its own, so that the test can see the holder vanish on the
    // end screen and return with the replay.
    placeholder = Make("Button Placeholder", root);
    Buttons<PositionInSpaceCheckButton>(placeholder, root);
    replayButton = replay->gameObject()->AddComponent<PositionInSpaceReplayButton>();
    game->gameElementHolder = holder->transform();
    game->gameTextBox = question;
    game->localizedDatabase = engine::Resources::Load<core::localization::LocalizedDatabase>("Tasks/PictureChoice/PositionTexts");
    game->gameQuestion = {1, 2};
    game->correctAnswerIndex = {1, 1};
    game->imageCorrectAnswer = right;
    game->imageIncorrectAnswer = wrong;
    game->replayButton = replay->transform();
    root->SetActive(true);
    Seconds(0.05);
    // This check has to sit between the short run and Settle: by the time Settle returns, the
    // first level is up and the start has been stamped.
    EXPECT_FALSE(LessonStatistic::HasStart) << "stamped once the first level is shown";
    Settle(game);
  }
  PositionInSpaceGameManager* game = nullptr;
  PositionInSpaceReplayButton* replayButton = nullptr;
  engine::GameObject* placeholder = nullptr;
  std::vector<std::vector<PositionInSpaceElementController*>> pictures;
};

TEST_F(Position, TheSelectionStaysTintedThroughTheVerdictAndTheEndScreenBringsParticles) {
  SignIn("position_kid");
  Build();
  EXPECT_TRUE(LessonStatistic::HasStart);
  EXPECT_EQ(question->text(), "Где мяч слева от коробки?");
  // The first pick is right and the second, picture 0 where 1 is right, is wrong, so the posted
  // score is 1.
  PressOn(pictures[0][1]);
  Check();
  Seconds(0.5);
  EXPECT_EQ(pictures[0][1]->image->color, kGreen) << "the check leaves the selection tinted";
  EXPECT_TRUE(right->gameObject()->activeSelf());
  Settle(game);
  // The tint outlives the verdict and goes only with the change of level, together with
  // selectedElement.
  EXPECT_EQ(pictures[0][1]->image->color, kWhite) << "the next level clears it";
  EXPECT_FALSE(game->selectedElement);
  ASSERT_EQ(Shown(), std::vector<int>{1});
  PressOn(pictures[1][0]);
  Check();
  Settle(game);
  EXPECT_TRUE(game->gameIsEnd);
  ASSERT_TRUE(replay->gameObject()->activeSelf());
  EXPECT_FALSE(placeholder->activeSelf()) << "the end screen hides the check button's holder";
  ASSERT_TRUE(replayButton->endPS);
  const auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 1);

  // The replay component is called directly. The holder of the check button must be back at once,
  // before the transition ends.
  replayButton->Press();
  EXPECT_TRUE(placeholder->activeSelf());
  Settle(game);
  EXPECT_FALSE(game->gameIsEnd);
  EXPECT_EQ(Shown(), std::vector<int>{0});
  EXPECT_TRUE(LessonStatistic::HasStart);
  EXPECT_EQ(LessonStatistic::Score, 0);
  // A second end screen replaces the particles of the first.
  engine::Ref<engine::GameObject> first = replayButton->endPS;
  // A second full run, this time with both answers right, to reach the end screen again.
  for (int k = 0; k < 2; ++k) {
    PressOn(pictures[static_cast<size_t>(k)][1]);
    Check();
    Settle(game);
  }
  ASSERT_TRUE(game->gameIsEnd);
  // A moment for the removal to take effect; then the Ref to the first particles turns false,
  // while endPS points to the new ones.
  Seconds(0.05);
  EXPECT_FALSE(first);
  EXPECT_TRUE(replayButton->endPS);
  // A replay played to its end is a run of its own, so there is a second row.
  EXPECT_EQ(Rows(2).size(), 2u);
}

// ---- the figures game ------------------------------------------------------------------------

class Figures : public OneAnswer {
 protected:
  // maxLevel is a parameter so that a test can ask for more levels than the three prepared here.
  void Build(int maxLevel = 3) {
    engine::GameObject* root = Make("Figures", nullptr, {}, false);
    game = root->AddComponent<GameLearnFigures>();
    // No level markers, and the framed form: this game tints the frame above the figure.
    pictures = Levels<GameLearnFiguresElementController>(root, {3, 3, 3}, false, true);
    for (auto& level : pictures)
      for (size_t i = 0; i < level.size(); ++i) level[i]->currentElementIndex = static_cast<int>(i);
    buttonPlace = Make("Button Place", root);
    Buttons<VimbloGame2CheckButton>(buttonPlace, root);
    replay->gameObject()->AddComponent<VimbloGame2ReplayButton>();
    outro = Make("Outro", root, {}, false);
    game->gameObjHolder = holder->transform();
    game->questionLabel = question;
    game->levelQuestion = {{0, "Где круг?", "", "Where is the circle?"}, {0, "Где звезда?", "", ""}, {0, "Любая", "", ""}};
    // The third level has -1, meaning that no picture is right and any check passes it.
    game->correctAnswerIndex = {1, 0, -1};
    game->maxLevel = maxLevel;
    game->pravilnoImage = right;
    game->nepravilnoImage = wrong;
    game->restartButton = replay->transform();
    game->Outro = outro;
    game->ButtonPlace = buttonPlace;
    root->SetActive(true);
    Seconds(0.05);
    Settle(game);
  }
  // The picture's image refers to the frame's Image in this game, so this reads the frame's colour
  // and not the figure's.
  engine::Color Mark(int level, int i) const {
    return pictures[static_cast<size_t>(level)][static_cast<size_t>(i)]->image->color;
  }
  GameLearnFigures* game = nullptr;
  engine::GameObject* buttonPlace = nullptr;
  engine::GameObject* outro = nullptr;
  std::vector<std::vector<GameLearnFiguresElementController*>> pictures;
};

TEST_F(Figures, TheMarkIsOnTheFrameAndALevelWithoutARightPictureIsPassedByTheCheck) {
  SignIn("figures_kid");
  Build();
  // Counted from 0 here, unlike the comparison game, where the same moment gives 1.
  EXPECT_EQ(game->currentLevel, 0) << "the counter holds the level on screen";
  EXPECT_TRUE(LessonStatistic::HasStart);
  // Two presses in a row: the mark must leave picture 2 and stay on picture 1, the right one for
  // this level.
  PressOn(pictures[0][2]);
  PressOn(pictures[0][1]);
  EXPECT_EQ(Mark(0, 2), kWhite);
  EXPECT_EQ(Mark(0, 1), kGreen) << "the frame above the picture is tinted";
  EXPECT_TRUE(pictures[0][1]->selected);
  Check();
  Seconds(0.3);
  EXPECT_TRUE(right->gameObject()->activeSelf());
  Settle(game);
  EXPECT_FALSE(right->gameObject()->activeSelf());
  ASSERT_EQ(Shown(), std::vector<int>{1});
  EXPECT_EQ(Mark(0, 1), kWhite);
  EXPECT_EQ(LessonStatistic::Score, 1);

  PressOn(pictures[1][2]);  // wrong: the star is 0
  Check();
  Seconds(0.3);
  EXPECT_TRUE(wrong->gameObject()->activeSelf());
  Settle(game);
  ASSERT_EQ(Shown(), std::vector<int>{2});
  EXPECT_EQ(LessonStatistic::Score, 1);

  // The free level also earns its point: 1 for the first level, 0 for the wrong second, 1 for
  // this, which makes the 2 in the posted row.
  Check();  // -1: any check, even with nothing selected
  EXPECT_TRUE(game->inTask);
  Seconds(0.3);
  EXPECT_FALSE(right->gameObject()->activeSelf()) << "no verdict image for a free level";
  Settle(game);
  EXPECT_TRUE(game->gameIsEnd);
  EXPECT_TRUE(outro->activeSelf());
  EXPECT_FALSE(buttonPlace->activeSelf());
  EXPECT_TRUE(replay->gameObject()->activeSelf());
  ASSERT_TRUE(game->endPS);
  const auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 2);

  // The particles and the outro must be gone right after the press, while the check button's
  // holder is only looked at once the first level is back.
  Replay();
  EXPECT_FALSE(game->endPS) << "the replay removes the end particles";
  EXPECT_FALSE(outro->activeSelf());
  Settle(game);
  EXPECT_FALSE(game->gameIsEnd);
  EXPECT_TRUE(buttonPlace->activeSelf());
  EXPECT_EQ(Shown(), std::vector<int>{0});
  EXPECT_EQ(LessonStatistic::Score, 0);
  EXPECT_TRUE(LessonStatistic::HasStart);
}

TEST_F(Figures, MoreLevelsThanPreparedArePlayedAsFarAsThereAreLevels) {
  // Capturing starts before Build() because the message is logged while the game starts up.
  engine::LogCapture log;
  Build(5);
  EXPECT_TRUE(log.ContainsSubstring("5 levels asked for, 3 prepared"));
  EXPECT_EQ(game->maxLevel, 3);
  // Picture 0 is pressed in each level: wrong in the first, right in the second, free in the
  // third. The run still ends after three checks, since maxLevel was cut from 5 to the 3 levels
  // there are.
  for (int k = 0; k < 3; ++k) {
    PressOn(pictures[static_cast<size_t>(k)][0]);
    Check();
    Settle(game);
  }
  EXPECT_TRUE(game->gameIsEnd);
}

}  // namespace
}  // namespace tasks_test
