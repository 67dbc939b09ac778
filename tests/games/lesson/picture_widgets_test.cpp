// The picture-answer widgets on the real lesson: each kind answered right and wrong, and the
// rules a child meets in them.
#include <set>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "games/lesson/distinct_draw.h"
#include "tests/games/lesson/picture_questions_fixture.h"

namespace lesson_test {
namespace {

// Runs the picture-answer widgets on a real question list and checks the score, the vibrations and
// the list's counter. The parameterized test takes one row of the case table at a time: it finds
// the question by its template's name, shows it, answers it right or wrong and pumps frames until
// the shown copy is gone. The fixture tests below it open the same kind of list but press single
// buttons and read the widget's fields between steps. Score, random state and time scale are
// reached through static members, so they do not belong to any one widget.
struct Case {
  const char* widget;  // the template's name
  bool right;
  int points;      // added to the score
  int vibrations;  // of the device
};

class WidgetAnswers : public PictureQuestionsFixture, public ::testing::WithParamInterface<Case> {};

// Gives the first question whose answer template carries this name, or -1 if there is none.
// Questions without an answer are passed over, so the result is an index into the whole list and
// can be compared with the counter.
int IndexOf(TaskConstructor* list, const std::string& widget) {
  for (size_t i = 0; i < list->questions.size(); ++i)
    if (list->questions[i].answer && list->questions[i].answer->gameObject()->name() == widget) return static_cast<int>(i);
  return -1;
}

TEST_P(WidgetAnswers, ReportOnceTheFeedbackEnds) {
  const Case c = GetParam();
  TaskConstructor* list = OpenPictures();
  ASSERT_NE(list, nullptr);
  const int index = IndexOf(list, c.widget);
  // A misspelt widget name in the table gives -1 and stops here, before it could be used as an
  // index.
  ASSERT_GE(index, 0) << c.widget;
  list->questions.push_back(list->questions[0]);  // the list goes on after the question
  // The count is held apart from the vector, so it has to grow together with it.
  ++list->questionsCount;
  PictureAnswer* w = ShowQuestion(list, index);
  ASSERT_NE(w, nullptr);
  // The Ref turns false once the shown object is destroyed. The raw pointer w cannot tell that, so
  // the wait below asks the Ref.
  engine::Ref<engine::GameObject> copy(w->gameObject());
  Answer(list, w, c.right);
  // The two excepted kinds are not held to this rule, and a row worth no points would prove
  // nothing here.
  if (c.points > 0 && !dynamic_cast<AnswerFindACouple*>(w) && !dynamic_cast<AnswerComparingNumbers*>(w))
    EXPECT_EQ(LessonStatistic::Score, 0) << "scored before the feedback reached its end";
  // Score, vibrations and counter are final only after the question has gone, so a timeout at 900
  // ends the test instead of comparing early values.
  ASSERT_TRUE(Pump([&copy] { return !copy; }, 900)) << "the question stayed";
  EXPECT_EQ(LessonStatistic::Score, c.points);
  EXPECT_EQ(platform_->Vibrations(), c.vibrations);
  // The counter moves one past the question shown: index 3 leaves it at 4. The copy appended above
  // keeps this true for the last question too.
  EXPECT_EQ(list->counter, index + 1) << "one question on";
}

// Widget names must equal the template names, spaces included. A wrong answer costs no points but
// vibrates once. Remember Three gives neither point nor vibration and, like Find A Couple, has no
// wrong row.
const Case kCases[] = {
    {"Professions", true, 1, 0},        {"Professions", false, 0, 1},
    {"Big Or Small", true, 1, 0},       {"Big Or Small", false, 0, 1},
    {"Find Excess", true, 1, 0},        {"Find Excess", false, 0, 1},
    {"Identical Pictures", true, 1, 0}, {"Identical Pictures", false, 0, 1},
    {"Item By Number", true, 1, 0},     {"Item By Number", false, 0, 1},
    {"Euler Circles", true, 1, 0},      {"Euler Circles", false, 0, 1},
    {"Choose Suitable", true, 1, 0},    {"Choose Suitable", false, 0, 1},
    {"Inside And Outside", true, 1, 0}, {"Inside And Outside", false, 0, 1},
    {"Remember Three", true, 0, 0},     {"Find The Seen", true, 1, 0},
    {"Find The Seen", false, 0, 1},     {"Find The Missing", true, 1, 0},
    {"Find The Missing", false, 0, 1},  {"Comparing Numbers", true, 1, 0},
    {"Comparing Numbers", false, 0, 1}, {"Two Similar", true, 1, 0},
    {"Two Similar", false, 0, 1},       {"Similar Pictures", true, 1, 0},
    {"Similar Pictures", false, 0, 1},  {"Same Items", true, 1, 0},
    {"Same Items", false, 0, 1},        {"Find A Couple", true, 1, 0},
};

// GoogleTest does not accept spaces in test names, so they are dropped: "Find Excess" answered
// wrong becomes FindExcessWrong. Two rows with the same widget and the same outcome would collide.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string n;
  for (const char* p = info.param.widget; *p; ++p)
    if (*p != ' ') n += *p;
  return n + (info.param.right ? "Right" : "Wrong");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, WidgetAnswers, ::testing::ValuesIn(kCases), CaseName);

TEST(DistinctDraw, TakesDistinctValuesAndCutsAnAskBeyondTheRange) {
  // A fixed seed makes a failure repeatable. The checks look at sets and bounds, so they do not
  // depend on which order the seed gives.
  engine::Random::InitState(7);
  // The arguments are the count, the lowest value and an excluded upper bound: six values from 0
  // to 6 must be 0 through 5.
  const auto all = games::lesson::GetRandomNumbersArrayWithoutRepeat(6, 0, 6);
  EXPECT_EQ(std::set<int>(all.begin(), all.end()), (std::set<int>{0, 1, 2, 3, 4, 5})) << "a permutation of the pool";
  const auto some = games::lesson::GetRandomNumbersArrayWithoutRepeat(3, 10, 20);
  ASSERT_EQ(some.size(), 3u);
  // Duplicates collapse in a set, so a size of three proves the three values differ.
  EXPECT_EQ(std::set<int>(some.begin(), some.end()).size(), 3u);
  for (int v : some) EXPECT_TRUE(v >= 10 && v < 20) << v;
  // The capture has to exist before the oversized draw, or its log line would be missed.
  engine::LogCapture log;
  const auto cut = games::lesson::GetRandomNumbersArrayWithoutRepeat(5, 0, 3);
  EXPECT_EQ(std::set<int>(cut.begin(), cut.end()), (std::set<int>{0, 1, 2})) << "cut to the range, never endless";
  EXPECT_TRUE(log.Contains("DistinctDraw: 5 different values asked of a range of 3; only 3 drawn"));
  // From 4 up to an excluded 4 there is nothing to draw, so the result is empty even though two
  // were asked for.
  EXPECT_TRUE(games::lesson::GetRandomNumbersArrayWithoutRepeat(2, 4, 4).empty());
}

TEST_F(PictureQuestionsFixture, ConfirmIgnoresPressesBeforeAPickAndDuringTheFeedback) {
  TaskConstructor* list = OpenPictures();
  auto* w = dynamic_cast<SingleChoiceAnswer*>(ShowQuestion(list, IndexOf(list, "Find Excess")));
  ASSERT_NE(w, nullptr);
  engine::Ref<engine::GameObject> copy(w->gameObject());
  Click(w->_confirmButton.get());
  host.Step(5);
  EXPECT_FALSE(w->checking()) << "confirm is off until an option is picked";
  // A then B: only B is marked and judged.
  auto options = Options(w);
  Click(options[0]);
  Click(options[1]);
  EXPECT_TRUE(PictureAnswer::IsUnmarked(options[0]));
  EXPECT_TRUE(PictureAnswer::IsMarked(options[1]));
  EXPECT_EQ(w->_selected, PictureAnswer::PictureName(options[1]));
  // The picks above went by position and may be wrong. The point expected at the end needs a right
  // pick before confirm is pressed.
  PressWhere(w, Correct(list), true, 1);
  Click(w->_confirmButton.get());
  // If this press counted, the question would be checked twice, and the score or the counter would
  // end one too high.
  Click(w->_confirmButton.get());  // during the feedback
  Click(options[1]);               // and an option
  ASSERT_TRUE(Pump([&copy] { return !copy; }, 900));
  // A few more frames give a late second advance the chance to show up before the counter is read.
  host.Step(5);
  EXPECT_EQ(LessonStatistic::Score, 1) << "one check, one point";
  EXPECT_EQ(list->counter, IndexOf(list, "Find Excess") + 1) << "one question on, none skipped";
}

TEST_F(PictureQuestionsFixture, ProfessionsShowTheRightToolOnExactlyOneOption) {
  TaskConstructor* list = OpenPictures();
  const int index = IndexOf(list, "Professions");
  // The options are drawn at random, so one seed could pass by luck.
  for (int seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine::Random::InitState(seed);
    // This test spawns the template itself, not a shown copy, so each round has to end with its
    // own Destroy.
    auto* template_ = dynamic_cast<AnswerProffessions*>(list->questions[index].answer.get());
    ASSERT_NE(template_, nullptr);
    template_->Spawn(list->questions[index], nullptr);
    int shown = 0;
    // Each comparison adds 0 or 1, which makes the sum the number of options showing the tool.
    // Both a missing tool and a doubled one fail.
    for (auto& b : template_->_buttons) shown += PictureAnswer::PictureName(b.get()) == "Pan";
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(PictureAnswer::NameOf(template_->_imageOnScene->sprite), "Cook");
    template_->Destroy();
  }
}

TEST_F(PictureQuestionsFixture, ItemByNumberKeepsTheQuestionOrder) {
  TaskConstructor* list = OpenPictures();
  auto* w = dynamic_cast<AnswerItemByNumber*>(ShowQuestion(list, IndexOf(list, "Item By Number")));
  ASSERT_NE(w, nullptr);
  const char* order[] = {"Number1", "Number2", "Number3", "Number4"};
  // Position matters here, not just the set of pictures: a shuffled row would fail even with all
  // four present.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(PictureAnswer::PictureName(w->_buttons[i].get()), order[i]);
}

TEST_F(PictureQuestionsFixture, PairsTurnBackAfterASecondStayOpenWhenEqualAndIgnoreTheOpenCard) {
  TaskConstructor* list = OpenPictures();
  auto* p = dynamic_cast<AnswerFindACouple*>(ShowQuestion(list, IndexOf(list, "Find A Couple")));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_gameGuesses, 3);
  // A multiset keeps duplicates, so this proves each picture is dealt exactly twice whatever the
  // shuffle. Six cards make the three pairs expected above.
  std::multiset<std::string> faces;
  for (auto& s : p->_elements) faces.insert(PictureAnswer::NameOf(s));
  EXPECT_EQ(faces, (std::multiset<std::string>{"Apple", "Apple", "Banana", "Banana", "Pear", "Pear"}));
  // Reads what a card shows now, while _elements holds the picture that belongs to it, open or
  // not.
  auto face = [p](int i) { return PictureAnswer::NameOf(p->_buttons[i]->template GetComponent<engine::Image>()->sprite); };
  int a = 0, same = -1, other = -1;
  // Compares the other five cards with card 0. The single equal one becomes same; other keeps the
  // last different one. With Apple, Pear, Apple, Banana, Pear, Banana, same is 2 and other is 5.
  for (int i = 1; i < 6; ++i) (PictureAnswer::NameOf(p->_elements[i]) == PictureAnswer::NameOf(p->_elements[0]) ? same : other) = i;
  // The open card pressed again is not a pair with itself.
  Click(p->_buttons[a].get());
  Click(p->_buttons[a].get());
  EXPECT_FALSE(p->_secondGuess);
  host.StepSeconds(2);
  EXPECT_EQ(p->_countCorrectGuesses, 0);
  EXPECT_EQ(face(a), PictureAnswer::NameOf(p->_elements[a])) << "still open, waiting for a second card";
  // A mismatch: both face down again after one second; a third card meanwhile is ignored.
  Click(p->_buttons[other].get());
  // The third card is 4 when other is 5, and 5 otherwise. It can turn out to be the partner of
  // card 0; then it is left unpressed and is simply expected to be face down.
  const int third = other == 5 ? 4 : 5;
  if (third != same) Click(p->_buttons[third].get());
  EXPECT_EQ(face(third), "CardBack");
  // The checks at 0.9 and 1.1 seconds stand on both sides of the one-second delay, so turning back
  // too early fails as well as too late.
  host.StepSeconds(0.9);
  EXPECT_EQ(face(other), PictureAnswer::NameOf(p->_elements[other]));
  host.StepSeconds(0.2);
  EXPECT_EQ(face(a), "CardBack");
  EXPECT_EQ(face(other), "CardBack");
  // A match: both stay open and switched off 1.5 s later.
  Click(p->_buttons[a].get());
  Click(p->_buttons[same].get());
  // The same bracket around 1.5 seconds: still enabled at 1.4, switched off by 1.6.
  host.StepSeconds(1.4);
  EXPECT_TRUE(p->_buttons[a]->enabled());
  host.StepSeconds(0.2);
  EXPECT_FALSE(p->_buttons[a]->enabled());
  EXPECT_FALSE(p->_buttons[same]->enabled());
  EXPECT_EQ(face(same), PictureAnswer::NameOf(p->_elements[same]));
  EXPECT_EQ(p->_countCorrectGuesses, 1);
  // One pair of three is found, and a single pair earns no point.
  EXPECT_EQ(LessonStatistic::Score, 0);
}

TEST_F(PictureQuestionsFixture, CountedMarkingConfirmsOnlyAtTheCount) {
  TaskConstructor* list = OpenPictures();
  auto* f = dynamic_cast<AnswerRememberAndFind1*>(ShowQuestion(list, IndexOf(list, "Find The Missing")));
  ASSERT_NE(f, nullptr);
  auto options = Options(f);
  ASSERT_EQ(options.size(), 6u);
  // Five marks is the count this question asks for, so one of the six options is left to try as a
  // surplus mark.
  for (int i = 0; i < 5; ++i) Click(options[i]);
  EXPECT_TRUE(f->_confirmButton->enabled());
  Click(options[5]);
  EXPECT_TRUE(PictureAnswer::IsUnmarked(options[5])) << "a sixth mark is refused";
  EXPECT_EQ(f->_countGreen, 5u);
  // Pressing a marked option takes its mark away, so the count falls from five to four and no
  // longer allows a confirm.
  Click(options[2]);
  EXPECT_FALSE(f->_confirmButton->enabled()) << "unmarking one switches confirm off";
  EXPECT_EQ(f->_countGreen, 4u);
}

TEST_F(PictureQuestionsFixture, SimilarPicturesPadTheirPoolToEight) {
  TaskConstructor* list = OpenPictures();
  auto* c = dynamic_cast<AnswerChooseSimilarPictures*>(ShowQuestion(list, IndexOf(list, "Similar Pictures")));
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->_spritesElements.size(), 8u);
  EXPECT_EQ(c->_countSimilarSprites, 4u) << "once from the question, three times added";
  int shown = 0;
  // Counts the options that show the right picture, so the padding is proved on the buttons as
  // well as in the pool.
  for (auto* b : Options(c)) shown += PictureAnswer::PictureName(b) == PictureAnswer::NameOf(c->_correctSprite);
  EXPECT_EQ(shown, 4);
}

TEST_F(PictureQuestionsFixture, TwoPicksSwitchTheOtherOptionsOff) {
  TaskConstructor* list = OpenPictures();
  auto* t = dynamic_cast<AnswerChooseTwoSimilarPictures*>(ShowQuestion(list, IndexOf(list, "Two Similar")));
  ASSERT_NE(t, nullptr);
  auto o = Options(t);
  Click(o[0]);
  Click(o[1]);
  EXPECT_TRUE(t->_confirmButton->enabled());
  EXPECT_FALSE(o[2]->enabled()) << "only the two picks react";
  Click(o[2]);
  EXPECT_TRUE(PictureAnswer::IsUnmarked(o[2]));
  // The first slot becomes free while the second keeps its pick. The picks do not move up, which
  // is why the next press lands in the first slot.
  Click(o[0]);  // unmarks the first pick
  EXPECT_TRUE(o[2]->enabled());
  EXPECT_FALSE(t->_confirmButton->enabled());
  EXPECT_TRUE(t->_first.empty());
  Click(o[3]);  // fills the first pick again
  EXPECT_EQ(t->_buttonNameFirst, o[3]->name());
  EXPECT_EQ(t->_buttonNameSecond, o[1]->name());
}

TEST_F(PictureQuestionsFixture, ComparedPanelsDifferAndARightSignFillsTheSlotFirst) {
  TaskConstructor* list = OpenPictures();
  auto* n = dynamic_cast<AnswerComparingNumbers*>(ShowQuestion(list, IndexOf(list, "Comparing Numbers")));
  ASSERT_NE(n, nullptr);
  // Equal panels would leave neither Greater nor Less as a right sign.
  EXPECT_NE(n->_countPanels[0], n->_countPanels[1]);
  for (int k = 0; k < 2; ++k) {
    EXPECT_TRUE(n->_countPanels[k] >= 1 && n->_countPanels[k] <= 10);
    auto* panel = n->_panels[k]->gameObject();
    ASSERT_EQ(static_cast<int>(panel->childCount()), n->_countPanels[k]);
    EXPECT_EQ(panel->GetChild(0)->name(), "0");
  }
  // The button has the index of the fuller panel. With 3 and 7 items fuller is 1, and the expected
  // sign is Less, read from left to right.
  const int fuller = n->_countPanels[0] > n->_countPanels[1] ? 0 : 1;
  Click(n->_buttons[fuller].get());
  Click(n->_confirmButton.get());
  engine::Time::setTimeScale(0);  // real-time waits: a paused game does not stretch them
  // After 0.1 seconds the slot is still empty; after 0.25 in all the sign must be there.
  host.StepSeconds(0.1);
  EXPECT_EQ(PictureAnswer::NameOf(n->_items[0]->sprite), "SignSlot");
  host.StepSeconds(0.15);
  EXPECT_EQ(PictureAnswer::NameOf(n->_items[0]->sprite), fuller == 0 ? "Greater" : "Less");
  // The time scale is static, so a zero left behind would outlive this test.
  engine::Time::setTimeScale(1);
}

}  // namespace
}  // namespace lesson_test
