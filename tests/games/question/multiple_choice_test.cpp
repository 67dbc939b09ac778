// The multiple-choice game: the sample lesson won and lost by taps, the choosing rules, the
// row layout, and input after the answer.
#include "engine/render/sprite_renderer.h"
#include "question_fixture.h"

namespace question_test {
namespace {

struct Road {
  const char* name;
  std::vector<std::vector<int>> taps;  // per question, the options tapped in order
  int points;
};

TEST_F(QuestionFixture, TheChoiceLessonIsWonOrLostByTapsAndPostsItsPoints) {
  const Road roads[] = {
      {"all right", {{1}, {1}, {1, 3}}, 3},
      {"changed minds", {{0, 1}, {2, 1}, {0, 1, 3}}, 3},
      {"one right", {{2}, {1}, {1, 2}}, 1},
      {"all wrong", {{0}, {0}, {0, 2}}, 0},
  };
  size_t posted = 0;
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    GameConstructor* lesson = OpenScene("Question Choice Lesson");
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->MaxScore(), 3);
    for (size_t k = 0; k < road.taps.size(); ++k) {
      SCOPED_TRACE("question " + std::to_string(k + 1));
      ASSERT_TRUE(WaitForQuestion(lesson, static_cast<int>(k + 1)));
      host.StepSeconds(1.5);
      EXPECT_FALSE(next->interactable());
      TapOptions(lesson, road.taps[k]);
      EXPECT_TRUE(next->interactable());
      PressNext();
    }
    ASSERT_TRUE(WaitForFinalScene(lesson));
    if (road.points > 0) ++posted;
    auto rows = Rows(posted);
    ASSERT_EQ(rows.size(), posted) << "a run without points sends nothing";
    if (road.points > 0) EXPECT_EQ(rows.back().score, road.points);
  }
}

// Taps by option id on a question with `max` choices; after each tap the chosen ids and Next.
struct ChoiceCase {
  int max;
  std::vector<int> taps;
  std::vector<int> chosen;
  bool nextOn;
};

TEST_F(QuestionFixture, ChoosingKeepsAtMostTheAllowedNumberOldestOutFirst) {
  const ChoiceCase cases[] = {
      {2, {0, 1, 2}, {1, 2}, true},    // A goes back to idle
      {2, {0, 1, 2, 1}, {2}, false},   // B taken back
      {1, {0, 1}, {1}, true},          // the choice moves
      {1, {0, 1, 1}, {}, false},       // the chosen one taken back
      {4, {0, 1, 2}, {0, 1, 2}, false} // fewer options than choices: never complete
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("max " + std::to_string(c.max) + ", " + std::to_string(c.taps.size()) + " taps");
    std::vector<int> right;
    for (int i = 0; i < c.max; ++i) right.push_back(i);
    std::vector<Question> qs;
    qs.push_back(ChoiceQuestion("Выбери", {{Word(0, "А"), Word(1, "Б"), Word(2, "В")}}, right));
    GameConstructor* lesson = MakeLesson(std::move(qs));
    ASSERT_TRUE(WaitForQuestion(lesson, 1));
    host.StepSeconds(1.5);
    TapOptions(lesson, c.taps);
    auto& game = lesson->GetCurrentQuestion()->multipleChoice;
    EXPECT_EQ(game.usersAnswers, c.chosen);
    int painted = 0;
    for (auto* o : Options(lesson)) painted += o->isPainted() ? 1 : 0;
    EXPECT_EQ(painted, static_cast<int>(c.chosen.size())) << "the frames show the choice";
    EXPECT_EQ(next->interactable(), c.nextOn);
    engine::Destroy(lesson->gameObject());
    host.Step();
  }
}

TEST_F(QuestionFixture, AfterTheAnswerPressesChangeNothingAndAnIncompleteAnswerIsWrong) {
  std::vector<Question> qs;
  qs.push_back(ChoiceQuestion("Выбери", {{Word(0, "А"), Word(1, "Б")}}, {0}));
  GameConstructor* lesson = MakeLesson(std::move(qs));
  ASSERT_TRUE(WaitForQuestion(lesson, 1));
  host.StepSeconds(1.5);
  auto& game = lesson->GetCurrentQuestion()->multipleChoice;
  {
    engine::LogCapture log;
    EXPECT_FALSE(game.CheckAnswer()) << "nothing chosen";
    EXPECT_TRUE(log.ContainsSubstring("Expected total 1 answers. But got 0 answers."));
  }
  TapOptions(lesson, {0});
  PressNext();
  host.Step(2);
  TapOptions(lesson, {1});
  EXPECT_EQ(game.usersAnswers, std::vector<int>{0});
  EXPECT_TRUE(Options(lesson)[0]->isPainted());
  EXPECT_FALSE(Options(lesson)[1]->isPainted());
  EXPECT_EQ(lesson->score, 1);
}

TEST_F(QuestionFixture, OptionsStandInCentredRowsFittedIntoTheirBoxes) {
  engine::Texture2D* tex = nullptr;
  engine::Ref<engine::Sprite> wide(engine::Sprite::Create(tex, {0, 0, 400, 100}, {0.5f, 0.5f}, 100));
  mc::CellWithID pic;
  pic.textOrSprite = mc::TextOrSprite::Sprite;
  pic.Sprite = wide;
  pic.ID = 2;
  mc::CellWithID free = Word(3, "сам");
  free.AdvancedOptions = true;
  free.Position = engine::Vector2{5, -3};
  free.TextSize = {2, 1.2f};
  mc::CellWithID after = Word(4, "за ним");
  std::vector<Question> qs;
  qs.push_back(ChoiceQuestion("Ряды", {{Word(0, "один"), Word(1, "два")}, {pic}, {free, after}}, {0}));
  qs[0].multipleChoice.Margin = {0.5f, 0};
  GameConstructor* lesson = MakeLesson(std::move(qs));
  ASSERT_TRUE(WaitForQuestion(lesson, 1));
  engine::GameObject* root = lesson->GetCurrentQuestion()->multipleChoice.allObjects.get();
  ASSERT_EQ(root->childCount(), 5u);
  auto pos = [root](size_t i) { return root->GetChild(i)->transform()->localPosition(); };
  // Two default text boxes (2 x 1.2) and a 0.5 gap: a row 4.5 wide hanging from y = 0.
  EXPECT_FLOAT_EQ(pos(0).x, -1.25f);
  EXPECT_FLOAT_EQ(pos(1).x, 1.25f);
  EXPECT_FLOAT_EQ(pos(0).y, -0.6f);
  // A 4 x 1 picture fitted into the default 2 x 2 box: drawn 2 x 0.5, framed 2.2 x 0.7.
  auto* sr = root->GetChild(2)->GetComponent<engine::SpriteRenderer>();
  EXPECT_FLOAT_EQ(sr->size().x, 2);
  EXPECT_FLOAT_EQ(sr->size().y, 0.5f);
  auto* frame = root->GetChild(2)->GetComponentInChildren<engine::BoxCollider2D>(true);
  EXPECT_NEAR(frame->size().x, 2.2f, 1e-5);
  EXPECT_NEAR(frame->size().y, 0.7f, 1e-5);
  EXPECT_FLOAT_EQ(pos(2).x, 0);
  EXPECT_FLOAT_EQ(pos(2).y, -(1.2f + 0.5f + 1.2f) / 2) << "the second row's band lies below the first";
  // A freely placed option stands where it says; the next one follows one gap to its right.
  EXPECT_FLOAT_EQ(pos(3).x, 5);
  EXPECT_FLOAT_EQ(pos(3).y, -3);
  EXPECT_FLOAT_EQ(pos(4).x, 5 + 2.0f / 2 + 0.5f + 2.0f / 2);
}

}  // namespace
}  // namespace question_test
