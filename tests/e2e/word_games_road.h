#pragma once
// The word games' lessons played from the launcher: each opens from its category, starts from
// its intro panel, is played with scripted taps, drags and typed answers, and ends on its end
// panel with its statistic in the local backend. Written once for the headless and the desktop host.
#include <string>

#include "engine/input/input_feed.h"
#include "engine/ui/input_field.h"
#include "frameworks/stages/stage_elements.h"
#include "games/scene/rebus/rebus_game_controller.h"
#include "tests/e2e/road_fixture.h"

namespace e2e {

inline constexpr int kLettersCategoryId = 2;
inline constexpr int kRebusLessonId = 8104;
inline constexpr int kWordStagesLessonId = 8106;

template <class Road>
class WordGamesRoad : public Road {
 protected:
  using Road::Frames;
  using Road::Page;
  using Road::PumpUntil;

  // Taps the field and types the text as keys would.
  void Type(engine::GameObject* field, const std::string& typed) {
    this->Tap(field);
    field->GetComponent<engine::InputField>()->setText("");
    engine::InputFeed::AddText(typed);
    Frames(2);
    EXPECT_EQ(field->GetComponent<engine::InputField>()->text(), typed);
  }

  // The one row of the run with its points, then the exit, which sends nothing more. The stage
  // sequence only adds points; the scene games also mark the run right.
  void ExpectOneRowThenExit(int player, size_t before, int lessonId, int score, bool isRight = true) {
    auto rows = this->RowsOnceThere(player, before + 1);
    ASSERT_EQ(rows.size(), before + 1) << "the run posts its statistic at its end";
    EXPECT_EQ(rows.back().exerciseId, lessonId);
    EXPECT_EQ(rows.back().score, score);
    EXPECT_EQ(rows.back().isRight, isRight);
    this->ExitToTheLauncher();
    Frames(30);
    EXPECT_EQ(this->backend->Statistics(player).size(), before + 1) << "posted again on the way out";
  }

  // The rebus: a hint, a wrong answer, then both words typed (one in capitals), the end panel.
  void PlayRebusLesson(int player) {
    using games::scene::rebus::RebusGameController;
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kLettersCategoryId, kRebusLessonId, "Rebus Lesson");
    engine::Ref<RebusGameController> game = RebusGameController::Instance;
    ASSERT_TRUE(game);
    EXPECT_NE(this->template InActiveScene<app::game_shell::ExitButton>(), nullptr) << "no exit button";
    engine::GameObject* start = engine::GameObject::Find("Canvas/Intro Panel/Start Button");
    ASSERT_NE(start, nullptr);
    Frames(30);
    Page("rebus_intro");
    this->Tap(start);
    ASSERT_TRUE(PumpUntil([&game] { return game && game->UIElements->activeInHierarchy(); }, 60));
    engine::GameObject* field = game->inputField->gameObject();
    engine::GameObject* check = game->UIElements->FindChild("Check Button");
    ASSERT_NE(check, nullptr);
    Frames(10);
    Page("rebus_1");

    this->Tap(game->HintButton->gameObject());
    Frames(80);
    EXPECT_GT(game->HintTextObject->color.a, 0.9f) << "the hint shows the answer";
    Page("rebus_1_hint");
    Frames(150);

    Type(field, "кот");
    this->Tap(check);
    Frames(30);
    EXPECT_GT(game->incorrectImage->color.a, 0.3f) << "a wrong answer flashes the cross";
    EXPECT_EQ(game->currentLevel, 0);
    Page("rebus_1_wrong");

    const char* answers[] = {"ЁЖИК", "овца"};
    for (int level = 0; level < 2; ++level) {
      SCOPED_TRACE("rebus " + std::to_string(level + 1));
      ASSERT_TRUE(PumpUntil([&game, level] { return game && game->currentLevel == level && !game->animationPlaying; }, 600));
      if (level == 1) {
        Frames(60);
        Page("rebus_2");
      }
      Type(field, answers[level]);
      this->Tap(check);
      EXPECT_EQ(LessonStatistic::Score, level + 1) << "the typed word counts";
      Frames(20);
      if (level == 0) Page("rebus_1_right");
    }
    ASSERT_TRUE(PumpUntil([&game] { return game && game->RepeatButton->activeInHierarchy(); }, 900)) << "no end panel";
    Frames(70);
    Page("rebus_end");
    ExpectOneRowThenExit(player, before, kRebusLessonId, 2);
  }

  // Types into the running stage's field and presses the shared Check button.
  void AnswerStage(const std::string& typed) {
    frameworks::stages::MiniGameStage* stage = this->ReadyStage();
    ASSERT_NE(stage, nullptr);
    auto* input = stage->GetComponentInChildren<frameworks::stages::TextInputElement>();
    ASSERT_NE(input, nullptr) << stage->name() << " has no answer field";
    Type(input->gameObject(), typed);
    engine::GameObject* check = engine::GameObject::Find("Check Button");
    ASSERT_NE(check, nullptr);
    auto* button = check->GetComponent<engine::Button>();
    ASSERT_TRUE(PumpUntil([check, button] { return check->activeInHierarchy() && button->interactable(); }, 120));
    this->Tap(check);
    ASSERT_TRUE(PumpUntil([stage] { return stage->stageCompleted(); }, 60)) << "Check did not end " << stage->name();
  }

  // The word stages: rebuses answered by typing (one wrong, which ends its stage unscored).
  void PlayWordStagesLesson(int player) {
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kLettersCategoryId, kWordStagesLessonId, kBootstrap);
    this->CheckShellAndPressIntro();
    frameworks::stages::MiniGameController* controller = this->Controller();
    const auto& stages = controller->miniGameStages();
    const struct {
      const char* typed;
      bool scored;
      const char* page;
    } moves[] = {{"ёЖиК", true, "rebus_stage_hedgehog"}, {"коза", false, "rebus_stage_sheep_wrong"}, {"солнце", true, "rebus_stage_sun"}};
    ASSERT_EQ(stages.size(), std::size(moves));
    for (size_t i = 0; i < std::size(moves); ++i) {
      SCOPED_TRACE(moves[i].page);
      ASSERT_TRUE(this->WaitForStage(i));
      AnswerStage(moves[i].typed);
      EXPECT_EQ(stages[i]->stageResult(), moves[i].scored);
      Frames(25);
      Page(moves[i].page);
    }
    ASSERT_TRUE(PumpUntil([controller] { return controller->runFinished(); }, 600)) << "the run never reached the outro";
    Frames(60);
    Page("word_stages_outro");
    ExpectOneRowThenExit(player, before, kWordStagesLessonId, 2, false);
  }
};

}  // namespace e2e
