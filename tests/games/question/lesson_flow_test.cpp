// The question-sequence lesson's road: introduction, each question once in order, feedback and
// points, the final scene, one post; restarts; questions that cannot be built.
#include <algorithm>

#include "engine/render/particle_system.h"
#include "question_fixture.h"

namespace question_test {
namespace {

std::string TextUnder(engine::GameObject* root) {
  auto* t = root ? root->GetComponentInChildren<engine::TextMesh3D>(true) : nullptr;
  return t ? t->text : "<none>";
}

// The right option is 0 in the first question and 1 in the second, so tapping option 0 in both
// gives one right and one wrong answer. The third has no game and tests the road without feedback.
std::vector<Question> ThreeQuestions() {
  std::vector<Question> qs;
  qs.push_back(ChoiceQuestion("Один", {{Word(0, "да"), Word(1, "нет")}}, {0}));
  qs.push_back(ChoiceQuestion("Два", {{Word(0, "да"), Word(1, "нет")}}, {1}));
  Question plain;  // a question without an answer: only a text
  plain.hasQuestionText = true;
  plain.questionText = "Три";
  qs.push_back(plain);
  return qs;
}

// Follows one whole run in order, and each stage relies on the state left by the one before. Two
// counters are compared on the way: the lesson's own score, which a wrong answer lowers, and
// LessonStatistic::Score, which it does not.
TEST_F(QuestionFixture, IntroductionThenEachQuestionOnceThenTheFinalSceneAndOnePost) {
  engine::LogCapture log;
  GameConstructor* lesson = MakeLesson(ThreeQuestions(), true);
  engine::Ref<GameConstructor> live(lesson);
  // Three questions give 3 although only two of them can earn a point.
  EXPECT_EQ(lesson->MaxScore(), 3) << "every question counts, answerable or not";
  EXPECT_TRUE(LessonStatistic::HasStart);
  EXPECT_EQ(lesson->NextButton()->text(), "Далее");
  EXPECT_FALSE(helpButton->gameObject()->parent()->activeSelf()) << "the help button's parent is hidden at the start";
  ASSERT_TRUE(lesson->IntroductionShown());
  engine::GameObject* intro = lesson->gameObject()->FindChild("Introduction");
  ASSERT_NE(intro, nullptr);
  host.StepSeconds(2.5);
  EXPECT_TRUE(intro->GetComponentInChildren<engine::TextMesh3D>()->gameObject()->activeSelf()) << "the introduction entered";

  // Two quick clicks: the second is ignored while the introduction leaves.
  PressNext();
  // If this press counted as well, it would reach past the introduction; the wait for question 1
  // and the single holder below show that it did not.
  PressNext();
  ASSERT_TRUE(WaitForQuestion(lesson, 1));
  EXPECT_EQ(CountNamed("Introduction"), 0);
  EXPECT_EQ(CountNamed("Question holder"), 1);
  EXPECT_EQ(TextUnder(lesson->gameObject()->FindChild("Question holder")), "Один");
  EXPECT_TRUE(log.Contains("Oh No")) << "a text without a database id is the question's own";
  EXPECT_FALSE(next->interactable()) << "Next waits for a complete answer";

  // Question 1 right, question 2 wrong: the tally goes up and down, the statistic only up.
  host.StepSeconds(1.5);
  TapOptions(lesson, {0});
  EXPECT_TRUE(next->interactable());
  PressNext();
  // Feedback comes between two questions, so it has to be caught here, before the wait for
  // question 2.
  ASSERT_TRUE(Pump([live] { return live->main.CorrectAnswerTextFrame()->gameObject()->activeSelf(); }));
  EXPECT_FALSE(live->main.CorrectAnswerTextFrame()->TextObject()->text.empty()) << "a spoken phrase is shown";
  ASSERT_TRUE(WaitForQuestion(lesson, 2));
  EXPECT_EQ(lesson->score, 1);
  EXPECT_EQ(LessonStatistic::Score, 1);
  EXPECT_TRUE(LessonStatistic::IsRight);
  host.StepSeconds(1.5);
  // Option 0 again, which is wrong this time: lesson->score goes from 1 back to 0 while the
  // statistic keeps its 1.
  TapOptions(lesson, {0});
  PressNext();
  ASSERT_TRUE(WaitForQuestion(lesson, 3));
  EXPECT_EQ(lesson->score, 0);
  EXPECT_EQ(LessonStatistic::Score, 1) << "a wrong answer adds nothing";
  // True as soon as the last question stands, before it has been passed with Next.
  EXPECT_TRUE(lesson->CheckTaskComplete()) << "the last question is built";
  EXPECT_EQ(CountNamed("Question holder"), 1) << "each question's holder goes with it";

  // A question without an answer: Next is on at once and leads on without feedback.
  EXPECT_TRUE(next->interactable());
  // Taken before the press, so that an equal count afterwards shows that leaving a question
  // without an answer logged no further line.
  const int framesBefore = log.Count("Oh No");
  PressNext();
  ASSERT_TRUE(WaitForFinalScene(lesson));
  EXPECT_EQ(lesson->score, 0);
  EXPECT_EQ(log.Count("Oh No"), framesBefore);
  EXPECT_EQ(TextUnder(lesson->finalSceneParent.get()), "Супер!");
  EXPECT_FALSE(next->interactable());
  EXPECT_TRUE(reset->gameObject()->activeSelf());
  auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].exerciseId, kLessonId);
  // The post carries the statistic's 1, not the lesson's score, which is 0 by now.
  EXPECT_EQ(rows[0].score, 1);
  EXPECT_TRUE(rows[0].isRight);
  host.StepSeconds(3);
  // A press on the final scene, with time allowed on both sides, would bring out a second post if
  // there were one.
  PressNext();
  host.StepSeconds(3);
  EXPECT_EQ(backend->Statistics(player).size(), 1u) << "posted once";
}

struct LocaleCase {
  core::localization::Locale locale;
  const char* next;
  const char* praise;
};

// An empty list of questions leads straight to the final scene, which makes this the shortest way
// to compare the button and the praise in each language.
TEST_F(QuestionFixture, WithoutQuestionsTheFinalSceneComesAtOnceInTheLanguageAndNothingIsPosted) {
  const LocaleCase cases[] = {{core::localization::Locale::Ru, "Далее", "Супер!"},
                              {core::localization::Locale::Uz, "Keyingi", "Ajoyib!"},
                              {core::localization::Locale::En, "Next", "Awesome!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.next);
    // Set before the lesson is made, so that its texts are chosen in this language from the start.
    core::localization::Localization::Instance().currentLocale = c.locale;
    GameConstructor* lesson = MakeLesson({});
    ASSERT_TRUE(WaitForFinalScene(lesson));
    EXPECT_EQ(lesson->NextButton()->text(), c.next);
    EXPECT_EQ(TextUnder(lesson->finalSceneParent.get()), c.praise);
    engine::Destroy(lesson->gameObject());
    // A step after Destroy lets the engine remove the old lesson before the next one is made, so
    // that two lessons do not run side by side.
    host.Step();
  }
  // Allows a late post to arrive; without the wait, an empty list would prove little.
  host.StepSeconds(1);
  EXPECT_TRUE(Rows(0).empty()) << "a run without points sends nothing";
}

// Each pass plays a full run, earns one point and restarts from the final scene. Anything a
// restart fails to clear would pile up over three passes and show in the counts of buttons, frames
// and holders.
TEST_F(QuestionFixture, ARestartIgnoresPressesWhileItRunsAndKeepsOneExitButton) {
  std::vector<Question> qs;
  qs.push_back(ChoiceQuestion("Один", {{Word(0, "да"), Word(1, "нет")}}, {0}));
  GameConstructor* lesson = MakeLesson(std::move(qs));
  engine::Ref<GameConstructor> live(lesson);
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    ASSERT_TRUE(WaitForQuestion(lesson, 1));
    EXPECT_EQ(CountNamed("ToLauncher Button"), 1) << "one exit button whatever the restarts";
    // The run before ended with a score of 1, so from the second pass on this shows that the
    // restart cleared it.
    EXPECT_EQ(LessonStatistic::Score, 0) << "each run starts its own statistic";
    host.StepSeconds(1.5);
    TapOptions(lesson, {0});
    PressNext();
    ASSERT_TRUE(WaitForFinalScene(lesson));
    // Rows add up over the runs: one after the first pass, two after the second, three after the
    // third.
    ASSERT_EQ(Rows(static_cast<size_t>(run + 1)).size(), static_cast<size_t>(run + 1));
    host.StepSeconds(1.5);
    // Pressed three times while the final scene leaves: one restart.
    reset->OnPointerClick();
    // The flag is up right after the click, before any frame has passed, so a second press in the
    // same frame is already refused.
    EXPECT_TRUE(lesson->restarting());
    host.Step(5);
    reset->OnPointerClick();
    // Called directly as well, so the refusal must lie in the restart itself and not just in the
    // button.
    lesson->RestartGame();
    // Presses count again only once the flag falls, so the next pass must not begin before that.
    ASSERT_TRUE(Pump([live] { return !live->restarting(); }));
    EXPECT_EQ(lesson->currentQuestion, 0) << "the lesson starts again once";
    EXPECT_EQ(CountNamed("Final Scene"), 0);
    EXPECT_EQ(CountNamed("Answer Effect Text Frames"), 1) << "the frames of an earlier start go";
  }
  // The last pass also ends in a restart, so the run it began is checked here, outside the loop.
  ASSERT_TRUE(WaitForQuestion(lesson, 1));
  EXPECT_EQ(CountNamed("Question holder"), 1) << "one run at a time";
  EXPECT_EQ(CountNamed("ToLauncher Button"), 1);
}

// Two kinds of trouble in one lesson: the first question has gaps in its data but can still be
// played and earns its point, while the second loses its game altogether and can only be passed.
TEST_F(QuestionFixture, AQuestionThatCannotBeBuiltFallsBackLogsAndTheLessonGoesOn) {
  engine::LogCapture log;
  std::vector<Question> qs;
  Question missingText = ChoiceQuestion("Своя строка", {{Word(0, "да"), Word(1, "нет")}}, {0});
  missingText.localizedDatabase = engine::Resources::Load<core::localization::LocalizedDatabase>("Question/Texts");
  // No entry has this id, so the text must come from questionText, and the log must name both the
  // id and the asset.
  missingText.localizedStringId = 9999;
  missingText.hasQuestionImage = true;
  missingText.questionImages = {engine::Resources::Load<engine::Sprite>("QuestionList/Sun"),
                                engine::Resources::Load<engine::Sprite>("QuestionList/Moon")};
  // One position for two pictures: the first stands at x = -3 and the second falls back to x = 0.
  missingText.imagePositions = {{-3, 0}};
  qs.push_back(missingText);
  Question badOption = ChoiceQuestion("Плохой вариант", {{Word(0, "да")}}, {0});
  // The cast puts in a value for which the option cannot be built, so the failure happens while
  // the game is being made.
  badOption.multipleChoice.options[0][0].textOrSprite = static_cast<mc::TextOrSprite>(5);
  qs.push_back(badOption);
  GameConstructor* lesson = MakeLesson(std::move(qs));

  ASSERT_TRUE(WaitForQuestion(lesson, 1));
  engine::GameObject* holder = lesson->gameObject()->FindChild("Question holder");
  EXPECT_EQ(TextUnder(holder), "Своя строка") << "a missing database text shows the question's own";
  EXPECT_TRUE(log.ContainsSubstring("no entry with id 9999 in Question/Texts")) << "the asset is named";
  EXPECT_TRUE(log.ContainsSubstring("2 pictures but 1 positions"));
  // Positions are gathered in the order in which the renderers are found, and the checks below
  // expect that to be the order of questionImages.
  std::vector<engine::Vector3> at;
  for (auto* sr : holder->GetComponentsInChildren<engine::SpriteRenderer>(true))
    if (sr->gameObject()->name() == "Question Image") at.push_back(sr->transform()->localPosition());
  ASSERT_EQ(at.size(), 2u);
  EXPECT_FLOAT_EQ(at[0].x, -3);
  EXPECT_FLOAT_EQ(at[1].x, 0) << "a picture without a position stands at the centre";
  host.StepSeconds(1.5);
  TapOptions(lesson, {0});
  PressNext();

  ASSERT_TRUE(WaitForQuestion(lesson, 2)) << "a game that cannot be built does not strand the lesson";
  EXPECT_TRUE(log.ContainsSubstring("Question \"Плохой вариант\": its game could not be built"));
  // Nothing has been tapped in this question. Next is on because there is no game left whose
  // answer it could wait for.
  EXPECT_TRUE(next->interactable()) << "the question is passed with Next";
  PressNext();
  ASSERT_TRUE(WaitForFinalScene(lesson));
  EXPECT_EQ(lesson->score, 1) << "the question without its game is passed without a point";
  auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 1);
}

// Each case breaks a different game by its data alone: no frames, no cards, or too few rows. The
// lesson must log the reason and turn Next on at once, or the child would be stuck on that
// question.
TEST_F(QuestionFixture, GamesWithoutAnythingToPlayAreSkippedWithNextAndLogged) {
  auto sprite = [](const char* name) { return engine::Resources::Load<engine::Sprite>(name); };
  Question noFrames;
  noFrames.questionType = QuestionType::DragAndDrop;
  games::question::drag_and_drop::DraggableElement apple;
  apple.SpriteElement = sprite("Tasks/Art/Apple");
  // One element and no frame to drop it in, which gives the "0 frames and 1 elements" of the
  // expected log line.
  noFrames.dragAndDrop.draggableElementsInLine = {games::question::drag_and_drop::DraggableElementInLine{{apple}}};
  Question noCards;
  noCards.questionType = QuestionType::CardMatch;
  noCards.cardMatch.backSprite = sprite("Question/Art/CardBack");
  Question holedPuzzle;  // two rows promised, one given
  holedPuzzle.questionType = QuestionType::Puzzle;
  // Two rows of one column need two pieces, but puzzleCells holds a single row with one piece.
  holedPuzzle.puzzle._lines = 2;
  holedPuzzle.puzzle._columns = 1;
  games::question::puzzle::Cell piece;
  piece.CellSprite = sprite("Question/Art/PuzzleCatPiece0");
  holedPuzzle.puzzle.puzzleCells = {{piece}};
  struct Case {
    const char* name;
    Question q;
    const char* logged;
  } cases[] = {{"drag without frames", noFrames, "DragAndDrop: 0 frames and 1 elements"},
               {"cards without cards", noCards, "CardMatch: 0 cards"},
               {"puzzle with a hole", holedPuzzle, "Puzzle: the pieces do not fill 2 rows of 1"}};
  engine::LogCapture log;
  std::vector<Question> qs;
  for (auto& c : cases) {
    // Set for all three, because a question without an answer has Next on anyway. With hasAnswer
    // true, an active Next shows that the missing game was noticed.
    c.q.hasAnswer = true;
    c.q.questionText = c.name;
    qs.push_back(c.q);
  }
  // A playable question comes last, so reaching it as number 4 shows that the three broken ones
  // were passed.
  qs.push_back(ChoiceQuestion("После", {{Word(0, "да"), Word(1, "нет")}}, {0}));
  GameConstructor* lesson = MakeLesson(std::move(qs));
  for (int k = 1; k <= 3; ++k) {
    // Questions are counted from 1 and cases from 0, so question 1 belongs to cases[0].
    const Case& c = cases[k - 1];
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WaitForQuestion(lesson, k)) << "the lesson goes on";
    EXPECT_TRUE(log.ContainsSubstring(c.logged));
    EXPECT_TRUE(next->interactable()) << "the question is passed with Next";
    PressNext();
  }
  ASSERT_TRUE(WaitForQuestion(lesson, 4));
}

}  // namespace
}  // namespace question_test

namespace question_test {
namespace {

// The sample card lesson's introduction: its header, text and clip in each language, under the
// background music.
TEST_F(QuestionFixture, TheSampleIntroductionSpeaksAndShowsTheCurrentLanguage) {
  // The header is compared as shown text and the clip by its resource path, so a case fails if
  // either one stays in another language.
  struct Case {
    core::localization::Locale locale;
    const char* header;
    const char* clip;
  };
  const Case cases[] = {{core::localization::Locale::Ru, "Найди пары", "Question/Voice/CardsIntroRu"},
                        {core::localization::Locale::Uz, "Juftlarni top", "Question/Voice/CardsIntroUz"},
                        {core::localization::Locale::En, "Find the pairs", "Question/Voice/CardsIntroEn"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    core::localization::Localization::Instance().currentLocale = c.locale;
    GameConstructor* lesson = OpenScene("Question Cards Lesson");
    ASSERT_NE(lesson, nullptr);
    engine::Ref<GameConstructor> live(lesson);
    // Gives the introduction time to enter and its voice time to become the current sound before
    // anything is read.
    host.StepSeconds(2.5);
    // The lesson is checked through the reference after the wait and before its first use, so a
    // lesson that has gone fails the test instead of being read.
    ASSERT_TRUE(live && live->IntroductionShown());
    engine::GameObject* intro = lesson->gameObject()->FindChild("Introduction");
    ASSERT_NE(intro, nullptr);
    std::vector<std::string> texts;
    for (auto* t : intro->GetComponentsInChildren<engine::TextMesh3D>(true)) texts.push_back(t->text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.header), texts.end()) << "the header in the language";
    // Two texts in all, the header and the body; a third would mean that more than one language is
    // shown at once.
    EXPECT_EQ(texts.size(), 2u);
    EXPECT_EQ(engine::Resources::PathOf(live->main.currentSound.get()), c.clip);
    ASSERT_NE(live->GetBackgroundAudioSource(), nullptr);
    // The music has an audio source of its own and must still be playing while the introduction's
    // clip is the current sound.
    EXPECT_TRUE(live->GetBackgroundAudioSource()->isPlaying()) << "the background music plays";
    EXPECT_EQ(engine::Resources::PathOf(live->GetBackgroundAudioSource()->clip.get()), "Shell/Audio/Music");
  }
}

}  // namespace
}  // namespace question_test
