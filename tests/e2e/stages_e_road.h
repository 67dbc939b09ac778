#pragma once
// The dice-pip, same-objects, selection and remember-and-find stages of the Math category played
// from the launcher: every stage by finger (one answered wrong), the outro, and its statistic in
// the backend. A picture of each stage kind is taken with its answer chosen.
#include <string>

#include "frameworks/stages/mini_game_controller.h"
#include "frameworks/stages/mini_game_stage_buttons.h"
#include "games/tasks/stages/dice_stages.h"
#include "games/tasks/stages/remember_random.h"
#include "games/tasks/stages/same_objects.h"
#include "games/tasks/stages/selection_game.h"
#include "tests/e2e/road_fixture.h"

namespace e2e {

inline constexpr int kDiceStagesId = 681;

template <class Road>
class StagesERoad : public Road {
 protected:
  using Road::Frames;
  using Road::Page;
  using Road::PumpUntil;

  // Taps the first answer button of class B below the stage that `pick` accepts.
  template <class B, class Pick>
  bool TapButton(frameworks::stages::MiniGameStage* stage, Pick pick) {
    for (B* b : stage->gameObject()->template GetComponentsInChildren<B>())
      if (pick(b)) {
        this->TapWorld(b->gameObject());
        Frames(2);
        return true;
      }
    return false;
  }
  void Confirm(const engine::Ref<engine::Button>& confirm) {
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(confirm->interactable()) << "confirm is off";
    this->Tap(confirm->gameObject());
  }

  // Plays the running stage, right or wrong; `chosen` is the page shown with the answer chosen.
  void PlayStage(frameworks::stages::MiniGameStage* stage, bool right, const std::string& chosen) {
    using namespace games::tasks::stages;
    if (auto* a = dynamic_cast<ArithmeticMiniGame*>(stage)) {
      const int want = right ? a->correctAnswer : (a->correctAnswer + 1) % 10;
      ASSERT_TRUE(TapButton<ArithmeticMiniGameButton>(stage, [want](auto* b) { return b->buttonValue == want; }));
      EXPECT_EQ(a->playerAnswer, want);
      Page(chosen);
      Confirm(a->confirmButton);
    } else if (auto* c = dynamic_cast<MiniGameSravneniye*>(stage)) {
      const int want = right ? c->correctAnswer : c->correctAnswer % 3 + 1;
      ASSERT_TRUE(TapButton<SravnenieButton>(stage, [want](auto* b) { return b->buttonValue == want; }));
      Page(chosen);
      Confirm(c->confirmButton);
    } else if (auto* s = dynamic_cast<SameObjectsStage*>(stage)) {
      // Right: every item with the picture sought, and one without (it adds nothing). Wrong:
      // only one without.
      ASSERT_TRUE(right || s->serachObjectCount > 0) << "no wrong answer to give";
      bool other = false;
      for (auto& item : s->items) {
        const bool sought = item->buttonValue == 1;
        if (sought ? !right : other) continue;
        other = other || !sought;
        this->TapWorld(item->gameObject());
        Frames(2);
      }
      EXPECT_EQ(s->foundByThePlayerObjectCount, right ? s->serachObjectCount : 0);
      Page(chosen);
      Confirm(s->confirmButton);
    } else if (auto* sel = dynamic_cast<SelectionGameController*>(stage)) {
      for (auto& e : sel->selectionElements)
        if (e->isRightAnswer == right) {
          this->TapWorld(e->gameObject());
          Frames(2);
        }
      auto* check = frameworks::stages::MiniGameCheckButton::Instance().get();
      ASSERT_NE(check, nullptr);
      engine::Ref<frameworks::stages::MiniGameCheckButton> live(check);
      ASSERT_TRUE(PumpUntil([live] { return live && live->gameObject()->activeInHierarchy() && live->GetComponent<engine::Button>()->interactable(); }, 300));
      Page(chosen);
      this->Tap(check->gameObject());
    } else if (auto* r = dynamic_cast<RememberRandom*>(stage)) {
      this->Tap(r->nextButton->gameObject());
    } else if (auto* f = dynamic_cast<ChooseItemGameRandom*>(stage)) {
      ASSERT_TRUE(f->correctAnswerSprite) << "the stage made no example";
      const std::string missing = f->correctAnswerSprite->name();
      ASSERT_TRUE(TapButton<ChooseItemGameRandomButton>(stage, [&missing, right](auto* b) {
        return b->buttonValueSprite && (b->buttonValueSprite->name() == missing) == right;
      }));
      Page(chosen);
      Confirm(f->confirmButton);
    } else {
      FAIL() << "no way to play " << stage->name();
    }
  }

  void PlayDiceStages(int player, const std::string& wrongOne, int score) {
    this->PlayStageLesson(player, kMathCategoryId, kDiceStagesId, kBootstrap, "dice_stages_outro", wrongOne, score,
                          [this](frameworks::stages::MiniGameStage* stage, bool right, const std::string& page) {
                            PlayStage(stage, right, page + "_chosen");
                          });
  }
};

}  // namespace e2e
