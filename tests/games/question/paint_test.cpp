// Colour the regions: picking brushes, painting and erasing regions, the palette layout, the hint,
// the eraser after a restart, and the sample lesson coloured right and wrong.
#include "engine/input/cursor.h"
#include "engine/render/sprite_renderer.h"
#include "games/question/paint/paint.h"
#include "games/question/paint/pick_color.h"
#include "games/question/paint/set_color.h"
#include "question_fixture.h"

namespace question_test {
namespace {

namespace pt = games::question::paint;

// Each helper starts from the lesson's current question, so the same call reaches the next picture
// once the lesson has moved on, and the rebuilt palette after a restart.
class PaintFixture : public QuestionFixture {
 protected:
  static pt::Paint& Game(GameConstructor* lesson) { return lesson->GetCurrentQuestion()->paint; }
  // The brush of colour `id` (-1 the eraser).
  static pt::PickColor* Brush(GameConstructor* lesson, int id) {
    // Empty entries are skipped and the first match is returned. A second eraser would therefore
    // go unnoticed here, which is why the palette test counts erasers itself.
    for (const auto& b : Game(lesson).pickColors)
      if (b && b->id == id) return b.get();
    return nullptr;
  }
  static pt::SetColor* Region(GameConstructor* lesson, const std::string& name) {
    for (const auto& r : Game(lesson).setColors)
      if (r && r->gameObject()->name() == name) return r.get();
    return nullptr;
  }
  // Picks and paints with real taps, in that order, because a region takes the brush picked last.
  // A failed assertion leaves only this helper: the test is marked failed, but the caller's next
  // lines still run.
  void PaintWith(GameConstructor* lesson, int brush, const std::string& region) {
    pt::PickColor* b = Brush(lesson, brush);
    ASSERT_NE(b, nullptr) << "no brush " << brush;
    Tap(b->gameObject());
    host.Step(15);  // the brushes' scaling settles
    pt::SetColor* r = Region(lesson, region);
    ASSERT_NE(r, nullptr) << "no region " << region;
    Tap(r->gameObject());
  }
  // Gives back null when the scene or its first question does not come up. Fatal assertions need a
  // function returning void, so each caller asserts on the result instead.
  GameConstructor* OpenAtFirstQuestion() {
    GameConstructor* lesson = OpenScene("Question Paint Lesson");
    if (!lesson || !WaitForQuestion(lesson, 1)) return nullptr;
    host.StepSeconds(1.5);
    return lesson;
  }
};

// Brush ids double as the values read from a region's currentColorId. The eraser's -1 is also what
// an untouched region holds, so an erased region reads as one never painted.
constexpr int kRed = 0, kYellow = 1, kBlue = 2, kGreen = 3, kEraser = -1;

// Each road plays both questions, one point for each picture coloured right. In the second road
// Sun goes blue then yellow and Cloud yellow then blue, so the first picture ends right; Apple
// green and Leaf red stay wrong, which leaves 1 point.
TEST_F(PaintFixture, ThePaintLessonIsColouredRightOrWrong) {
  struct Stroke {
    int brush;
    const char* region;
  };
  struct Road {
    const char* name;
    std::vector<std::vector<Stroke>> strokes;  // per question
    int points;
  } roads[] = {
      {"all right", {{{kYellow, "Sun"}, {kBlue, "Cloud"}}, {{kRed, "Apple"}, {kGreen, "Leaf"}}}, 2},
      {"colours swapped, then mended", {{{kBlue, "Sun"}, {kYellow, "Cloud"}, {kYellow, "Sun"}, {kBlue, "Cloud"}},
                                        {{kGreen, "Apple"}, {kRed, "Leaf"}}}, 1},
  };
  // Posted rows pile up across the roads, so the expected number grows to 1 and then 2, and the
  // last row belongs to the road just played.
  size_t posted = 0;
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    GameConstructor* lesson = OpenAtFirstQuestion();
    ASSERT_NE(lesson, nullptr);
    for (size_t k = 0; k < road.strokes.size(); ++k) {
      SCOPED_TRACE("question " + std::to_string(k + 1));
      // The first question has already been awaited while opening the lesson; only the later ones
      // need it here.
      if (k > 0) {
        ASSERT_TRUE(WaitForQuestion(lesson, static_cast<int>(k + 1)));
        host.StepSeconds(1.5);
      }
      EXPECT_TRUE(next->interactable()) << "the child decides when the picture is done";
      for (const auto& s : road.strokes[k]) PaintWith(lesson, s.brush, s.region);
      PressNext();
    }
    ASSERT_TRUE(WaitForFinalScene(lesson));
    ++posted;
    auto rows = Rows(posted);
    ASSERT_EQ(rows.size(), posted);
    EXPECT_EQ(rows.back().score, road.points);
    EXPECT_TRUE(engine::Cursor::visible()) << "the system cursor is back after the answer";
  }
}

TEST_F(PaintFixture, PicksGrowTheBrushAndPaintingTakesTheLastColourOrTheEraser) {
  GameConstructor* lesson = OpenAtFirstQuestion();
  ASSERT_NE(lesson, nullptr);
  auto& game = Game(lesson);
  ASSERT_EQ(game.pickColors.size(), 5u) << "four pots and the eraser";
  pt::SetColor* sun = Region(lesson, "Sun");
  ASSERT_NE(sun, nullptr);
  // This tap has to come before any pick, since a picked brush stays in force for the taps that
  // follow.
  Tap(sun->gameObject());
  EXPECT_EQ(sun->currentColorId, -1) << "nothing picked, nothing painted";

  pt::PickColor* red = Brush(lesson, kRed);
  pt::PickColor* blue = Brush(lesson, kBlue);
  // Copied before the pick, while the brush still has its resting size; read later, it would
  // already include the growth.
  const engine::Vector3 normal = red->transform()->localScale();
  PaintWith(lesson, kRed, "Sun");
  EXPECT_EQ(sun->currentColorId, kRed);
  EXPECT_TRUE(red->scaled);
  EXPECT_FALSE(engine::Cursor::visible()) << "the paint cursor stands in for the pointer";
  EXPECT_NEAR(red->transform()->localScale().x, normal.x * 1.3f, 0.02f);
  PaintWith(lesson, kBlue, "Sun");
  // Picking blue starts two changes, blue growing and red shrinking. The extra steps let both come
  // within 0.02 of their final scale before they are measured.
  host.Step(15);
  EXPECT_EQ(sun->currentColorId, kBlue) << "the last colour holds";
  EXPECT_FALSE(red->scaled);
  EXPECT_NEAR(red->transform()->localScale().x, normal.x, 0.02f) << "the brush picked before shrinks back";
  EXPECT_NEAR(blue->transform()->localScale().x, blue->_normalSize.x * 1.3f, 0.02f);
  // If a second tap worked as a toggle, scaled would turn false and the colour would be lost.
  Tap(blue->gameObject());  // picking the picked brush again changes nothing
  host.Step(15);
  EXPECT_TRUE(blue->scaled);
  EXPECT_EQ(game.currentColorId, kBlue);
  PaintWith(lesson, kEraser, "Sun");
  EXPECT_EQ(sun->currentColorId, -1);
  EXPECT_EQ(sun->GetComponent<engine::SpriteRenderer>()->color, engine::Color::white());
  EXPECT_EQ(Region(lesson, "Cloud")->currentColorId, -1) << "only the region under the tip";
}

TEST_F(PaintFixture, PaletteRowsHangFromTheStartAndTheEraserIsOfferedOncePerBuild) {
  GameConstructor* lesson = OpenAtFirstQuestion();
  ASSERT_NE(lesson, nullptr);
  {
    auto& game = Game(lesson);
    // Two rows of 1.4-wide pots with 0.45 between, the eraser ending the second row.
    const float x0 = game.startPosition.x, y0 = game.startPosition.y;
    // Neighbouring pots stand 1.4 + 0.45 = 1.85 apart. Two pots centre at half of that, 0.925,
    // either side of the start; three centre at -1.85, 0 and 1.85. The first row's centres lie
    // half a pot, 0.7, below the start, the second row's 0.7 + 1.85 = 2.55 below.
    struct Place {
      int id;
      float x, y;
    } places[] = {{kRed, x0 - 0.925f, y0 - 0.7f}, {kYellow, x0 + 0.925f, y0 - 0.7f}, {kBlue, x0 - 1.85f, y0 - 2.55f},
                  {kGreen, x0, y0 - 2.55f}, {kEraser, x0 + 1.85f, y0 - 2.55f}};
    for (const auto& p : places) {
      const engine::Vector3 at = Brush(lesson, p.id)->transform()->localPosition();
      EXPECT_NEAR(at.x, p.x, 0.01f) << p.id;
      EXPECT_NEAR(at.y, p.y, 0.01f) << p.id;
    }
    // The second row shows three brushes but stores two colours. Were the eraser stored as well,
    // the build after a restart would add another one beside it.
    EXPECT_EQ(game.colors.back().colors.size(), 2u) << "the eraser is not kept in the rows";
  }
  // The Help button shows the finished picture for a moment.
  ASSERT_TRUE(helpButton || lesson->GetHelpButton());
  engine::Button* help = lesson->GetHelpButton();
  EXPECT_TRUE(help->gameObject()->activeInHierarchy());
  help->OnPointerClick();
  host.Step(5);
  engine::GameObject* hint = engine::GameObject::Find("Paint Hint");
  ASSERT_NE(hint, nullptr);
  // Longer than the hint stays up. It is switched off and not destroyed, so the pointer found
  // above can still be read.
  host.StepSeconds(3.5);
  EXPECT_FALSE(hint->activeSelf());

  // Played to its end and restarted: the palette is built again, with one eraser.
  PressNext();
  // Nothing is painted on the way: Next is on from the start in these questions, so two presses
  // reach the end.
  ASSERT_TRUE(WaitForQuestion(lesson, 2));
  host.StepSeconds(1.5);
  PressNext();
  ASSERT_TRUE(WaitForFinalScene(lesson));
  host.StepSeconds(2);
  reset->OnPointerClick();
  ASSERT_TRUE(WaitForQuestion(lesson, 1));
  host.StepSeconds(1.5);
  // The size alone would not do, as five entries could also be two erasers and a missing pot; the
  // count below rules that out.
  EXPECT_EQ(Game(lesson).pickColors.size(), 5u);
  int erasers = 0;
  for (const auto& b : Game(lesson).pickColors) erasers += b && b->id == kEraser ? 1 : 0;
  EXPECT_EQ(erasers, 1);
}

// A scene without the frame over its canvas still paints; a question whose picture is missing is
// passed with Next, logged, and the lesson goes on to its end.
TEST_F(PaintFixture, WithoutItsFrameOrItsPictureThePaintQuestionDoesNotStrandTheLesson) {
  // Opened before the lesson is made, so that it also catches what is logged while the second
  // question is being built.
  engine::LogCapture log;
  auto pot = [](int id, engine::Color c) {
    pt::GetColor g;
    g.colorId = id;
    g.color = c;
    g.brush = engine::Resources::Load<engine::GameObject>("Question/Paint Pot");
    return g;
  };
  Question framed;
  framed.questionType = QuestionType::Paint;
  framed.hasAnswer = true;
  framed.hasQuestionText = true;
  framed.questionText = "Без рамки";
  framed.paint.size = {1.4f, 1.4f};
  framed.paint.margin = {0.4f, 0.4f};
  framed.paint.startPosition = {4, 2};
  framed.paint.colors = {pt::ColorsInLine{{pot(kYellow, {1, 0.84f, 0.31f, 1}), pot(kBlue, {0.39f, 0.71f, 0.96f, 1})}}};
  framed.paint.lastic.brush = engine::Resources::Load<engine::GameObject>("Question/Paint Eraser");
  framed.paint.paintObjectsPrefab = engine::Resources::Load<engine::GameObject>("Question/Paint Sun");
  // Copied once everything is filled in, so the two questions differ only in their text and in the
  // picture taken away. The text must differ because the log message names the question by it.
  Question missing = framed;
  missing.questionText = "Без картинки";
  missing.paint.paintObjectsPrefab = {};
  GameConstructor* lesson = MakeLesson({framed, missing});
  // Confirms the premise of the test: no object called Border is present in this scene.
  ASSERT_EQ(engine::GameObject::Find("Border"), nullptr);
  ASSERT_TRUE(WaitForQuestion(lesson, 1));
  host.StepSeconds(1.5);
  PaintWith(lesson, kYellow, "Sun");
  PaintWith(lesson, kBlue, "Cloud");
  // Checked before Next is pressed, to show that painting works without the frame; the single
  // point at the end comes from this question.
  EXPECT_TRUE(Game(lesson).CheckAnswer());
  PressNext();
  ASSERT_TRUE(WaitForQuestion(lesson, 2)) << "the question without its picture still stands";
  EXPECT_TRUE(log.ContainsSubstring("Question \"Без картинки\": its game could not be built: Paint: no picture to colour"));
  EXPECT_TRUE(next->interactable()) << "it is passed with Next";
  PressNext();
  ASSERT_TRUE(WaitForFinalScene(lesson));
  EXPECT_EQ(lesson->score, 1);
  EXPECT_EQ(Rows(1).back().score, 1);
}

}  // namespace
}  // namespace question_test
