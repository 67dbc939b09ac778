#pragma once
// The word games' lessons played from the launcher: each opens from its category, starts from
// its intro panel, is played with scripted taps, drags and typed answers, and ends on its end
// panel with its statistic in the local backend. Written once for the headless and the desktop host.
#include <string>

#include "engine/input/input_feed.h"
#include "engine/ui/input_field.h"
#include "frameworks/stages/stage_elements.h"
#include "games/scene/crossword/crossword_game_controller.h"
#include "games/scene/crossword/crossword_line_game_stage.h"
#include "games/scene/rebus/rebus_game_controller.h"
#include "tests/e2e/road_fixture.h"

namespace e2e {

inline constexpr int kLettersCategoryId = 2;
inline constexpr int kRebusLessonId = 8104;
inline constexpr int kWordStagesLessonId = 8106;
inline constexpr int kCrosswordLessonId = 8105;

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

  // The alphabet crossword: a wrong drop, then every box filled by its tile, the end panel, the
  // restart with a fresh set of tiles.
  void PlayCrosswordLesson(int player) {
    using games::scene::crossword::CrosswordGameController;
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kLettersCategoryId, kCrosswordLessonId, "Alphabet Crossword");
    engine::GameObject* start = engine::GameObject::Find("Canvas/Start Panel/Start Button");
    ASSERT_NE(start, nullptr);
    Frames(30);
    Page("crossword_intro");
    this->Tap(start);
    ASSERT_TRUE(PumpUntil([] { return CrosswordGameController::Instance && CrosswordGameController::Instance->TileCount() == 33; }, 60));
    engine::Ref<CrosswordGameController> game = CrosswordGameController::Instance;
    Frames(10);
    Page("crossword_grid");
    auto tileOf = [&game](const std::string& letter) -> engine::GameObject* {
      for (const auto& line : {game->line1, game->line2})
        if (engine::GameObject* g = line->FindChild(letter)) return g;
      return nullptr;
    };
    auto drop = [this, &tileOf](const std::string& letter, engine::GameObject* box) {
      engine::GameObject* tile = tileOf(letter);
      ASSERT_NE(tile, nullptr) << letter;
      this->Drag(kl::test::ScreenPointOfWorld(tile), kl::test::ScreenPointOfWorld(box), 12);
      Frames(40);
    };
    const auto boxes = game->_lettersToFind;
    ASSERT_EQ(boxes.size(), 8u);
    drop("Я", boxes[0]->gameObject());
    EXPECT_EQ(game->lettersFound, 0) << "a tile of another letter reveals nothing";
    for (size_t i = 0; i < boxes.size(); ++i) {
      drop(boxes[i]->Letter(), boxes[i]->gameObject());
      EXPECT_TRUE(boxes[i]->TextEnabled()) << boxes[i]->Letter();
    }
    ASSERT_TRUE(PumpUntil([&game] { return game && !game->endSequenceRunning(); }, 600)) << "the end never came";
    Frames(10);
    Page("crossword_end");
    auto rows = this->RowsOnceThere(player, before + 1);
    ASSERT_EQ(rows.size(), before + 1);
    EXPECT_EQ(rows.back().exerciseId, kCrosswordLessonId);
    EXPECT_EQ(rows.back().score, 1);
    EXPECT_TRUE(rows.back().isRight);
    this->Tap(game->EndGameUI->FindChild("Restart Button"));
    ASSERT_TRUE(PumpUntil([&game] { return game && game->TileCount() == 33; }, 60)) << "no fresh tiles";
    Frames(10);
    Page("crossword_restarted");
    this->ExitToTheLauncher();
    Frames(30);
    EXPECT_EQ(this->backend->Statistics(player).size(), before + 1) << "posted again on the way out";
  }

  // Taps the running line stage's candidate letter.
  void TapCandidate(const std::string& letter) {
    frameworks::stages::MiniGameStage* stage = this->ReadyStage();
    ASSERT_NE(stage, nullptr);
    for (auto* c : stage->GetComponentsInChildren<games::scene::crossword::CrosswordInputChar>())
      if (c->value == letter) return this->TapWorld(c->gameObject());
    ADD_FAILURE() << "no shown letter " << letter;
  }

  // The word stages: rebuses answered by typing (one wrong, which ends its stage unscored), then
  // a word spelled from letters, one sent back on the way.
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
    ASSERT_EQ(stages.size(), std::size(moves) + 1);
    for (size_t i = 0; i < std::size(moves); ++i) {
      SCOPED_TRACE(moves[i].page);
      ASSERT_TRUE(this->WaitForStage(i));
      AnswerStage(moves[i].typed);
      EXPECT_EQ(stages[i]->stageResult(), moves[i].scored);
      Frames(25);
      Page(moves[i].page);
    }
    ASSERT_TRUE(this->WaitForStage(3));
    auto* line = dynamic_cast<games::scene::crossword::CrosswordLineGameStage*>(stages[3].get());
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->lineChars.size(), 3u);
    for (const char* l : {"К", "А", "Т"}) TapCandidate(l);
    EXPECT_EQ(line->Line(), "КАТ");
    Frames(5);
    Page("crossword_line_wrong");
    this->TapWorld(line->lineChars[1]->gameObject());
    EXPECT_EQ(line->Line(), "К_Т") << "the tapped cell sent its letter back";
    TapCandidate("О");
    EXPECT_TRUE(line->stageCompleted());
    Frames(5);
    Page("crossword_line_spelled");
    ASSERT_TRUE(PumpUntil([controller] { return controller->runFinished(); }, 600)) << "the run never reached the outro";
    Frames(60);
    Page("word_stages_outro");
    ExpectOneRowThenExit(player, before, kWordStagesLessonId, 3, false);
  }
};

}  // namespace e2e
