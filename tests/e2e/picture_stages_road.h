/*
 * Plays a lesson made of picture stages, choosing the taps or drags by the class of the running
 * stage. PlayStageLesson drives the lesson and calls back for each stage, and PlayStage passes it
 * to the helper that fits. The helpers read the stage's own fields to learn the answer, then act
 * through the screen. Categories and widgets come from the picture lessons road beneath it.
 */
#pragma once
// The picture-stage lesson of the Logic category played from the launcher: every stage class won
// by finger (one answered wrong), the outro, and its statistic in the backend.
#include <string>

#include "games/lesson/stages/drag_and_drop_main.h"
#include "games/lesson/stages/find_a_couple.h"
#include "games/lesson/stages/picture_choice_stages.h"
#include "tests/e2e/picture_lessons_road.h"

namespace e2e {

inline constexpr int kPictureStagesId = 6113;

template <class Road>
class PictureStagesRoad : public PictureLessonsRoad<Road> {
 protected:
  using Road::Frames;
  using Road::Page;
  using Road::PumpUntil;
  using PictureChoiceStage = games::lesson::stages::PictureChoiceStage;

  // The index is checked first, because a fatal assertion here leaves only this method and the
  // caller carries on.
  void TapOption(PictureChoiceStage* s, size_t i) {
    ASSERT_LT(i, s->_buttons.size());
    this->TapWorld(s->_buttons[i]->gameObject());
    Frames(2);
  }
  // Taps the options whose picture is (or is not) `name`, at most `count` of them.
  int TapWhere(PictureChoiceStage* s, const std::string& name, bool same, int count) {
    int tapped = 0;
    for (size_t i = 0; i < s->_buttons.size() && tapped < count; ++i)
      if ((s->PictureName(i) == name) == same) {
        TapOption(s, i);
        ++tapped;
      }
    return tapped;
  }
  void Confirm(PictureChoiceStage* s) {
    ASSERT_TRUE(s->_confirmButton);
    ASSERT_TRUE(s->_confirmButton->interactable()) << "confirm is off";
    this->Tap(s->_confirmButton->gameObject());
  }
  // Drags every element that belongs to a target onto it, then confirms.
  void PlayDrags(games::lesson::stages::DragAndDropMain* d) {
    for (auto& e : d->dragAndDropElements) {
      // An element without a target sprite belongs nowhere and stays where it is. The others are
      // matched to targets by sprite name, not by object.
      if (!e->_correctTargetSprite) continue;
      for (auto& t : d->_targets)
        if (t->sprite && t->sprite->name() == e->_correctTargetSprite->name()) {
          this->Drag(kl::test::ScreenPointOfWorld(e->gameObject()), kl::test::ScreenPointOfWorld(t->gameObject()));
          Frames(2);
        }
    }
    EXPECT_EQ(d->_correctlyDelivered, d->GetTargetCount());
    this->Tap(d->_confirmButton->gameObject());
  }
  void PlayPairs(games::lesson::stages::FindACouple* p) {
    engine::Ref<games::lesson::stages::FindACouple> live(p);
    const size_t n = p->_elements.size();
    // Tries each pair of positions once and taps those whose elements share a name. For four
    // elements named A, B, A, B it taps 0 with 2, then 1 with 3.
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 1; j < n; ++j) {
        // The last pair can complete or destroy the stage, so this is checked before `p` is read
        // again.
        if (!live || p->stageCompleted()) return;
        if (p->_elements[i]->name() != p->_elements[j]->name()) continue;
        this->TapWorld(p->_allButtons[i].get());
        this->TapWorld(p->_allButtons[j].get());
        if (i == 0) {
          Frames(10);
          Page("stage_pairs_open");
        }
        // The first guess must be cleared before the next pair, or the next tap could be taken as
        // the second half of this one.
        ASSERT_TRUE(PumpUntil([&live] { return !live || !live->_firstGuess; }, 300));
      }
  }

  // Wins (or, for the stage named `wrongOne`, loses) the running stage.
  void PlayStage(frameworks::stages::MiniGameStage* stage, bool right) {
    using namespace games::lesson::stages;
    // Order matters: Proffessions, ChooseSimilarPictures, FindItemByNumber and
    // ChooseCorrectAnswers are also PictureChoiceStage, so the general case comes after them. A
    // new subclass with its own way of answering belongs above it too.
    if (auto* b = dynamic_cast<BoolAnswer*>(stage)) {
      // Yes is tapped when the answer equals `right`. An answer of true with `right` false gives
      // No, the losing choice.
      this->TapWorld(b->gameObject()->FindChild(b->GetAnswer(true) == right ? "Yes" : "No"));
    } else if (auto* p = dynamic_cast<Proffessions*>(stage)) {
      ASSERT_EQ(TapWhere(p, p->NameOf(p->_correctSprite), right, 1), 1);
      this->TapWorld(p->gameObject()->FindChild("Confirm"));
    } else if (auto* c = dynamic_cast<ChooseSimilarPictures*>(stage)) {
      ASSERT_EQ(TapWhere(c, c->NameOf(c->_correctSprite), true, 2), 2);
      Confirm(c);
    } else if (auto* f = dynamic_cast<FindItemByNumber*>(stage)) {
      // The number counts from one and the options from zero, so number 4 is option 3.
      TapOption(f, static_cast<size_t>(right ? f->_numberForSearch - 1 : 0));
      Confirm(f);
    } else if (auto* r = dynamic_cast<Remember*>(stage)) {
      this->Tap(r->_nextButton->gameObject());
    } else if (auto* a = dynamic_cast<ChooseCorrectAnswers*>(stage)) {
      for (auto& want : a->_maxCorrectPictures) TapWhere(a, want->name(), true, 1);
      Confirm(a);
    } else if (auto* s = dynamic_cast<PictureChoiceStage*>(stage)) {
      // `right` is passed as `same`: true taps the correct picture, false the first other one.
      ASSERT_EQ(TapWhere(s, s->NameOf(s->_correctSprite), right, 1), 1);
      Confirm(s);
    } else if (auto* pairs = dynamic_cast<FindACouple*>(stage)) {
      PlayPairs(pairs);
    } else if (auto* d = dynamic_cast<DragAndDropMain*>(stage)) {
      PlayDrags(d);
    } else {
      FAIL() << "no way to play " << stage->name();
    }
  }

  void PlayPictureStages(int player, const std::string& wrongOne, int score) {
    this->PlayStageLesson(player, kPictureLogicCategoryId, kPictureStagesId, kBootstrap, "picture_stages_outro", wrongOne, score,
                          [this](frameworks::stages::MiniGameStage* stage, bool right, const std::string& /*page*/) {
                            PlayStage(stage, right);
                          });
  }
};

}  // namespace e2e
