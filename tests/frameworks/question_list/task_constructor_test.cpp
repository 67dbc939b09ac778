// The question list on the simulated clock: introduction gate, each answer counted once, the
// outro, the statistic posted once, the replay, and content that lacks what the list waits for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/localization/localized_text.h"
#include "engine/animation/animator.h"
#include "engine/content/resources.h"
#include "engine/ui/text.h"
#include "question_list_fixture.h"

namespace question_list_test {
namespace {

std::string TextOf(engine::GameObject* root, const std::string& path) {
  engine::GameObject* g = root ? root->FindPath(path) : nullptr;
  auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
  return t ? t->text() : "<none>";
}

TEST_F(QuestionListFixture, PlaysTheQuestionsInOrderCountsEachAnswerOnceAndPostsOnce) {
  engine::LogCapture log;
  TaskConstructor* list = Open();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(LessonStatistic::HasStart) << "waking starts the run";
  EXPECT_EQ(list->MaxScore(), 3);
  ASSERT_TRUE(list->intro);
  // The introduction shows the list's own title and description, not the template's texts.
  EXPECT_EQ(TextOf(list->intro.get(), "Panel/Title"), "Что на картинке?");
  EXPECT_EQ(TextOf(list->intro.get(), "Panel/Description"), "Посмотри на картинку и нажми «да» или «нет»");
  host.StepSeconds(1.0);
  EXPECT_EQ(WidgetCount(), 0) << "nothing is asked before the introduction's button";

  // Two presses on the intro's button bring one question, once its animator has played out.
  Press(IntroButton(list));
  Press(IntroButton(list));
  host.Step(3);
  EXPECT_EQ(WidgetCount(), 0) << "the question waits for the introduction's way out";
  ASSERT_TRUE(Pump([] { return ShownWidget() != nullptr; }));
  EXPECT_EQ(WidgetCount(), 1);
  EXPECT_EQ(log.Count("ZDRASTE"), 1u) << "the wait is logged once";
  BoolSingleImageAnswer* first = ShownWidget();
  EXPECT_EQ(TextOf(first->gameObject(), "Question"), "Это солнце?");
  EXPECT_EQ(first->gameObject()->parent(), list->gameObject());

  // A right answer pressed twice counts once and moves on by one question.
  const bool sayYes = first->GetAnswer();
  Press(first->gameObject()->FindChild(sayYes ? "Yes Button" : "No Button"));
  Press(first->gameObject()->FindChild(sayYes ? "Yes Button" : "No Button"));
  Press(first->gameObject()->FindChild(sayYes ? "No Button" : "Yes Button"));
  ASSERT_TRUE(Pump([list] { return list->counter == 1; }));
  host.StepSeconds(2.0);
  EXPECT_EQ(list->counter, 1) << "the second press skipped a question";
  EXPECT_EQ(LessonStatistic::Score, 1);
  EXPECT_TRUE(LessonStatistic::IsRight);
  EXPECT_EQ(platform_->Vibrations(), 0);
  EXPECT_EQ(WidgetCount(), 1) << "the answered widget goes";
  EXPECT_EQ(TextOf(ShownWidget()->gameObject(), "Question"), "Это рыбка?");

  // A wrong answer vibrates and records nothing; the third is right.
  Answer(ShownWidget(), false);
  EXPECT_EQ(platform_->Vibrations(), 1);
  ASSERT_TRUE(Pump([list] { return list->counter == 2; }));
  EXPECT_EQ(LessonStatistic::Score, 1);
  Answer(ShownWidget(), true);
  ASSERT_TRUE(Pump([list] { return list->outro != nullptr; })) << "no outro after the last question";
  EXPECT_EQ(WidgetCount(), 0);

  auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].exerciseId, kLessonId);
  EXPECT_EQ(rows[0].score, 2);
  ASSERT_TRUE(Pump([] { return LessonStatistic::Score == 0; })) << "the sent run is cleared";

  // A report with no question shown changes nothing.
  list->Success();
  host.StepSeconds(1.0);
  EXPECT_EQ(LessonStatistic::Score, 0);
  EXPECT_EQ(backend->Statistics(player).size(), 1u);
}

TEST_F(QuestionListFixture, TheRunEndsAtTheQuestionCountOrTheEndOfTheList) {
  struct Case {
    int questionsCount;
    std::vector<bool> rights;  // one per question the run plays
    int postedScore;           // 0: nothing posted
  };
  const Case cases[] = {
      {2, {true, true}, 2},
      {0, {true, false, true}, 2},
      {7, {false, true, false}, 1},
      {3, {false, false, false}, 0},  // no right answer: nothing posted, the outro still comes
  };
  size_t posted = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("questionsCount " + std::to_string(c.questionsCount));
    TaskConstructor* list = Open();
    ASSERT_NE(list, nullptr);
    list->questionsCount = c.questionsCount;
    ASSERT_NE(StartList(list), nullptr);
    AnswerAll(list, c.rights);
    EXPECT_EQ(list->counter, static_cast<int>(c.rights.size()) - 1);
    if (c.postedScore > 0) ++posted;
    host.StepSeconds(0.5);
    auto rows = Rows(posted);
    ASSERT_EQ(rows.size(), posted);
    if (c.postedScore > 0) {
      EXPECT_EQ(rows.back().score, c.postedScore);
    }
  }
}

TEST_F(QuestionListFixture, ReplayPlaysFromTheFirstQuestionAndALateReplyKeepsTheNewRun) {
  TaskConstructor* list = Open();
  ASSERT_NE(list, nullptr);
  list->fadeGame = true;  // the outro comes at once, before the post is answered
  ASSERT_NE(StartList(list), nullptr);
  AnswerAll(list, {true, true, true});
  ASSERT_TRUE(list->outro);
  const size_t before = backend->Statistics(player).size();
  engine::Ref<engine::GameObject> outro = list->outro;
  engine::GameObject* replay = outro->GetComponentInChildren<engine::Button>()->gameObject();
  Press(replay);
  Press(replay);  // the outro is going: a second press does nothing more
  const auto newRun = LessonStatistic::RunId();
  EXPECT_TRUE(LessonStatistic::HasStart);
  EXPECT_EQ(list->counter, 0);

  // The first run's post is answered while the second runs: it clears nothing of the new run.
  auto rows = Rows(before + 1);
  ASSERT_EQ(rows.size(), before + 1);
  EXPECT_EQ(rows.back().score, 3);
  host.StepSeconds(0.5);
  EXPECT_EQ(LessonStatistic::RunId(), newRun);
  EXPECT_TRUE(LessonStatistic::HasStart) << "the old reply cleared the new run";
  EXPECT_FALSE(outro) << "the replay removes the outro";

  // The replay asks again from the first question, without the introduction.
  ASSERT_TRUE(Pump([] { return ShownWidget() != nullptr; }));
  EXPECT_EQ(WidgetCount(), 1);
  EXPECT_EQ(TextOf(ShownWidget()->gameObject(), "Question"), "Это солнце?");
  AnswerAll(list, {true, false, false});
  rows = Rows(before + 2);
  ASSERT_EQ(rows.size(), before + 2);
  EXPECT_EQ(rows.back().score, 1);
}

TEST_F(QuestionListFixture, AnIntroWithoutTheSpawnStateShowsTheQuestionAtOnceAndSaysSoOnce) {
  engine::GameObject* intro = engine::Resources::Load<engine::GameObject>(TaskConstructor::IntroTemplate);
  ASSERT_NE(intro, nullptr);
  intro->GetComponent<engine::Animator>()->controller = nullptr;
  engine::LogCapture log;
  TaskConstructor* list = Open();
  ASSERT_NE(list, nullptr);
  Press(IntroButton(list));
  host.Step();
  EXPECT_EQ(WidgetCount(), 1) << "the question did not come at once";
  EXPECT_EQ(log.Count("ZDRASTE"), 0u);
  EXPECT_TRUE(log.ContainsSubstring("no animator state \"QuestionSpawnCommand\""));
  engine::Resources::Reset();
}

// The real content seen through a folder of links that lacks one resource file.
class ContentWithout {
 public:
  explicit ContentWithout(const std::string& resource)
      : content_(std::filesystem::path(KL_SOURCE_DIR) / "content"),
        root_(std::filesystem::temp_directory_path() / ("kl_content_without_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Resources");
    for (const auto& e : std::filesystem::directory_iterator(content_))
      if (e.path().filename() != "Resources") std::filesystem::create_symlink(e.path(), root_ / e.path().filename());
    for (const auto& e : std::filesystem::directory_iterator(content_ / "Resources"))
      if (e.path().filename() != resource) std::filesystem::create_symlink(e.path(), root_ / "Resources" / e.path().filename());
    engine::Resources::Reset();
    engine::Resources::SetContentRoot(root_.string());
  }
  ~ContentWithout() {
    engine::Resources::Reset();
    engine::Resources::SetContentRoot(content_.string());
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

 private:
  std::filesystem::path content_, root_;
};

TEST_F(QuestionListFixture, WithoutTheIntroTemplateTheFirstQuestionShowsAtOnce) {
  ContentWithout noIntro("Intro.prefab.json");
  TaskConstructor* list = Open();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->intro, nullptr);
  host.Step();
  EXPECT_EQ(WidgetCount(), 1) << "only the exit button on the screen";
  ASSERT_NE(ShownWidget(), nullptr);
  EXPECT_EQ(list->counter, 0);
  Answer(ShownWidget(), true);
  EXPECT_TRUE(Pump([list] { return list->counter == 1 && ShownWidget() != nullptr; })) << "the list goes on";
}

TEST_F(QuestionListFixture, AWidgetWithoutItsEndStateReportsAtOnce) {
  TaskConstructor* list = Open();
  ASSERT_NE(list, nullptr);
  BoolSingleImageAnswer* w = StartList(list);
  ASSERT_NE(w, nullptr);
  w->GetComponent<engine::Animator>()->controller = nullptr;
  Answer(w, true);
  EXPECT_EQ(list->counter, 1);
  EXPECT_EQ(LessonStatistic::Score, 1);
}

}  // namespace
}  // namespace question_list_test
