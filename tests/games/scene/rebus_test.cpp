// The rebus on its own scene: typed answers judged against the trimmed answer whatever the
// case, the wrong-answer and hint flashes, the right answer's pause, the end and a repeat; and
// the rebus stage judged by the answer comparison.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "frameworks/stages/stage_elements.h"
#include "games/scene/rebus/rebus_game_controller.h"
#include "games/scene/rebus/rebus_game_stage.h"
#include "tests/games/scene/scene_game_fixture.h"

namespace scene_test {
namespace {

using games::scene::rebus::RebusGameController;
using games::scene::rebus::RebusGameStage;
using core::lesson_stats::LessonStatistic;

class Rebus : public SceneGameFixture {
 protected:
  void SetUp() override {
    SceneGameFixture::SetUp();
    SignIn("rebus_kid");
    OpenScene("Rebus Lesson");
    game = RebusGameController::Instance;
    ASSERT_TRUE(game);
    answer = game->inputField->gameObject();
    check = game->UIElements->FindChild("Check Button");
    hint = game->HintButton->gameObject();
    ASSERT_NE(check, nullptr);
  }
  void Start() {
    EXPECT_FALSE(game->UIElements->activeSelf()) << "the intro comes first";
    TapUi(Find("Canvas/Intro Panel/Start Button"));
    ASSERT_TRUE(game->UIElements->activeInHierarchy());
  }
  void Answer(const std::string& typed) {
    Type(answer, typed);
    TapUi(check);
  }
  float HintAlpha() const { return game->HintTextObject->color.a; }
  float CrossAlpha() const { return game->incorrectImage->color.a; }

  engine::Ref<RebusGameController> game;
  engine::GameObject* answer = nullptr;
  engine::GameObject* check = nullptr;
  engine::GameObject* hint = nullptr;
};

TEST_F(Rebus, SeriesPlayedWithWrongAnswersHintsAndTheEnd) {
  Start();
  EXPECT_EQ(game->currentLevel, 0);
  EXPECT_EQ(game->TitleTextObject->text(), "Кто это?");
  EXPECT_EQ(game->RebusImagePlaceholder->sprite, game->Questions[0].sprite);
  EXPECT_EQ(HintAlpha(), 0.f);

  // The hint shows the answer in capitals about a second in, holds, and is gone after about 3 s.
  TapUi(hint);
  EXPECT_EQ(game->HintTextObject->text(), "ЁЖИК") << "the stored answer is trimmed and upper-cased";
  Seconds(1.1);
  EXPECT_FLOAT_EQ(HintAlpha(), 1.f);
  Seconds(2.2);
  EXPECT_FLOAT_EQ(HintAlpha(), 0.f);

  // A trailing blank is wrong: the cross flashes, nothing is scored, the child tries again.
  Answer("ёжик ");
  Seconds(0.5);
  EXPECT_GT(CrossAlpha(), 0.2f);
  EXPECT_EQ(LessonStatistic::Score, 0);
  EXPECT_EQ(game->currentLevel, 0);
  Answer("еж");
  EXPECT_EQ(LessonStatistic::Score, 0);

  // Mixed case is right; while the particles play, answers and hints are ignored.
  Answer("ЁжИк");
  EXPECT_TRUE(game->animationPlaying);
  EXPECT_TRUE(game->_particleSystem->isPlaying());
  ASSERT_TRUE(game->_particleSystem2);
  EXPECT_TRUE(game->_particleSystem2->isPlaying());
  EXPECT_FLOAT_EQ(game->_particleSystem2->transform()->position().x, -game->_particleSystem->transform()->position().x)
      << "the second system mirrors the first";
  EXPECT_EQ(LessonStatistic::Score, 1);
  TapUi(check);
  TapUi(hint);
  Seconds(0.3);
  EXPECT_EQ(LessonStatistic::Score, 1) << "an answer during the particles counts nothing";
  Seconds(0.6);
  EXPECT_EQ(HintAlpha(), 0.f) << "a hint during the particles shows nothing";
  // A cross still fading when the next rebus comes is cut off.
  Seconds(1.2);
  ASSERT_EQ(game->currentLevel, 1);
  EXPECT_FALSE(game->animationPlaying);
  EXPECT_EQ(game->inputField->text(), "") << "the next rebus starts with an empty field";
  EXPECT_EQ(CrossAlpha(), 0.f);
  EXPECT_EQ(game->HintTextObject->text(), "ОВЦА");

  Answer("Овца");
  Seconds(2.0);
  EXPECT_TRUE(game->CheckTaskComplete());
  Seconds(2.0);
  EXPECT_TRUE(game->RepeatButton->activeSelf());
  EXPECT_TRUE(game->EndGameImage->activeSelf());
  ASSERT_TRUE(game->endPS);
  auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 2) << "a point per rebus";
  EXPECT_TRUE(rows[0].isRight);

  // Repeat: the end particles go, the series starts again from a fresh start stamp.
  engine::Ref<engine::GameObject> oldParticles = game->endPS;
  TapUi(game->RepeatButton.get());
  host.Step();
  EXPECT_FALSE(oldParticles);
  EXPECT_EQ(game->currentLevel, 0);
  EXPECT_TRUE(LessonStatistic::HasStart);
  EXPECT_EQ(LessonStatistic::Score, 0);
  EXPECT_FALSE(game->RepeatButton->activeSelf());
}

TEST_F(Rebus, TypedMarkupIsShownAsTyped) {
  Start();
  Type(answer, "<b>ёж</b>");
  engine::Text* label = game->inputField->textComponent.get();
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->supportRichText);
  EXPECT_EQ(label->text(), "<b>ёж</b>") << "shown as typed: the label reads no markup";
  TapUi(check);
  EXPECT_EQ(LessonStatistic::Score, 0) << "markup is not stripped into the answer";
}

TEST(RebusAnswer, TrimmedAnswerAgainstTheTextAsTyped) {
  const struct {
    const char* typed;
    const char* answer;
    bool right;
  } cases[] = {
      {"ёжик", "  Ёжик\t", true},  {"ЁЖИК", " ёжик ", true},  {"ёжик ", "ёжик", false}, {" ёжик", "ёжик", false},
      {"ежик", "ёжик", false},     {"Qo'y", "qo'y", true},     {"qo`y", "qo'y", false},  {"", "", true},
      {"sheep", "\u00A0Sheep\u00A0", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RebusGameController::IsRightAnswer(c.typed, c.answer), c.right) << c.typed << " | " << c.answer;
}

// The stage form: one press of Check ends the stage, scored only for the answer.
TEST(RebusStage, CheckJudgesByTheAnswerComparison) {
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  const struct {
    const char* typed;
    bool scored;
  } cases[] = {{"ЁЖИК", true}, {"ёжик", true}, {"ёжик ", false}, {"ежик", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    engine::GameObject* root = engine::GameObject::Create("Rebus Stage");
    root->SetActive(false);
    auto* stage = root->AddComponent<RebusGameStage>();
    stage->hasScorePoint = true;
    stage->answer.ru = "Ёжик";
    engine::GameObject* input = engine::GameObject::Attach(engine::GameObject::CreateDetached("Input"), root);
    auto* field = input->AddComponent<engine::InputField>();
    input->AddComponent<frameworks::stages::TextInputElement>();
    root->SetActive(true);
    field->setText(c.typed);
    stage->CheckStage();
    EXPECT_TRUE(stage->stageCompleted());
    EXPECT_EQ(stage->stageResult(), c.scored);
    field->setText(c.scored ? "wrong" : "Ёжик");
    stage->CheckStage();
    EXPECT_EQ(stage->stageResult(), c.scored) << "the first judgement stands";
    engine::Runtime::DestroyImmediate(root);
  }
}

}  // namespace
}  // namespace scene_test
