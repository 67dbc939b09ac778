#pragma once
// Answers any picture-answer widget right or wrong as a child would, through a press of its
// buttons given by the caller (a direct click in the widget tests, a finger in the road tests).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "games/lesson/widgets/answer_choose_two_similar_pictures.h"
#include "games/lesson/widgets/answer_comparing_numbers.h"
#include "games/lesson/widgets/answer_find_a_couple.h"
#include "games/lesson/widgets/counted_answers.h"
#include "games/lesson/widgets/remember1_script.h"
#include "games/lesson/widgets/single_choice_answers.h"

namespace lesson_test {

using namespace games::lesson::widgets;

struct PictureAnswerPlayer {
  std::function<void(engine::Button*)> press;
  // Steps frames until the condition holds, at most the given number.
  std::function<bool(const std::function<bool()>&, int)> pump;

  template <class W>
  static std::vector<engine::Button*> Options(W* w) {
    std::vector<engine::Button*> out;
    for (auto& b : w->_buttons) out.push_back(b.get());
    return out;
  }
  // Presses the options (in order) whose picture is or is not `name`, at most `count` of them.
  template <class W>
  int PressWhere(W* w, const std::string& name, bool same, int count) {
    int pressed = 0;
    for (engine::Button* b : Options(w))
      if (pressed < count && (PictureAnswer::PictureName(b) == name) == same) {
        press(b);
        ++pressed;
      }
    return pressed;
  }

  // `correct` is the question's right picture.
  void Answer(PictureAnswer* w, const std::string& correct, bool right) {
    if (auto* s = dynamic_cast<SingleChoiceAnswer*>(w)) {
      const std::string want = s->traits().judgeBySceneImage ? PictureAnswer::NameOf(s->_imageOnScene->sprite) : correct;
      ASSERT_EQ(PressWhere(s, want, right, 1), 1);
      press(s->_confirmButton.get());
    } else if (auto* r = dynamic_cast<Remember1Script*>(w)) {
      press(r->_nextButton.get());
    } else if (auto* f = dynamic_cast<AnswerRememberAndFind1*>(w)) {
      // Right: the five others; wrong: the right one among the five.
      if (!right) ASSERT_EQ(PressWhere(f, correct, true, 1), 1);
      PressWhere(f, correct, false, right ? 5 : 4);
      press(f->_confirmButton.get());
    } else if (auto* t = dynamic_cast<AnswerChooseTwoSimilarPictures*>(w)) {
      PressPair(t, right);
      press(t->_confirmButton.get());
    } else if (auto* c = dynamic_cast<AnswerChooseSimilarPictures*>(w)) {
      MarkAll(c, PictureAnswer::NameOf(c->_correctSprite), static_cast<int>(c->_countSimilarSprites), right);
    } else if (auto* m = dynamic_cast<AnswerTheSameItems*>(w)) {
      MarkAll(m, PictureAnswer::NameOf(m->_imageOnScene->sprite), static_cast<int>(m->_countSimilarSprites), right);
    } else if (auto* n = dynamic_cast<AnswerComparingNumbers*>(w)) {
      const int fuller = n->_countPanels[0] > n->_countPanels[1] ? 0 : 1;
      press(n->_buttons[right ? fuller : 1 - fuller].get());
      press(n->_confirmButton.get());
    } else if (auto* p = dynamic_cast<AnswerFindACouple*>(w)) {
      ASSERT_TRUE(right) << "the pairs have no wrong answer";
      PlayPairs(p);
    } else {
      FAIL() << "no way to answer " << w->name();
    }
  }

  // Every option showing `picture` (right), or one other in place of one of them (wrong).
  template <class W>
  void MarkAll(W* w, const std::string& picture, int count, bool right) {
    if (!right) ASSERT_EQ(PressWhere(w, picture, false, 1), 1);
    PressWhere(w, picture, true, right || count == 0 ? count : count - 1);
    press(w->_confirmButton.get());
  }
  // Two options with the same picture (right) or with different ones (wrong).
  void PressPair(AnswerChooseTwoSimilarPictures* t, bool same) {
    auto options = Options(t);
    for (size_t i = 0; i < options.size(); ++i)
      for (size_t j = i + 1; j < options.size(); ++j)
        if ((PictureAnswer::PictureName(options[i]) == PictureAnswer::PictureName(options[j])) == same) {
          press(options[i]);
          press(options[j]);
          return;
        }
    FAIL() << "no such pair shown";
  }
  // Turns every pair, waiting out each judgement.
  void PlayPairs(AnswerFindACouple* p) {
    engine::Ref<AnswerFindACouple> live(p);
    const size_t n = p->_elements.size();
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 1; j < n; ++j) {
        if (!live || !p->_buttons[i]->enabled() || PictureAnswer::NameOf(p->_elements[i]) != PictureAnswer::NameOf(p->_elements[j]))
          continue;
        press(p->_buttons[i].get());
        press(p->_buttons[j].get());
        ASSERT_TRUE(pump([&live] { return !live || !live->_firstGuess; }, 300)) << "the pair was never judged";
      }
  }
};

}  // namespace lesson_test
