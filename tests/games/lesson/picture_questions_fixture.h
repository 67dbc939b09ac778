#pragma once
// The picture-question lesson of the real content: question `index` shown straight after the
// introduction, and presses that answer each widget kind right or wrong as a child would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/time.h"
#include "tests/games/lesson/picture_answer_player.h"
#include "tests/frameworks/question_list/question_list_fixture.h"

namespace lesson_test {

using question_list_test::LessonStatistic;
using question_list_test::TaskConstructor;

inline constexpr const char* kPictureQuestions = "Picture Questions";

class PictureQuestionsFixture : public question_list_test::QuestionListFixture {
 protected:
  void SetUp() override {
    QuestionListFixture::SetUp();
    engine::Time::setTimeScale(1);
  }

  TaskConstructor* OpenPictures() {
    engine::SceneManager::SetBuildList({std::string("Scenes/") + kPictureQuestions + ".scene.json"});
    EXPECT_TRUE(engine::SceneManager::LoadScene(kPictureQuestions));
    host.Step();
    return engine::GameObject::FindObjectOfType<TaskConstructor>();
  }

  // The widget copy that waits for an answer; none between questions.
  static PictureAnswer* Shown() {
    for (auto* w : engine::GameObject::FindObjectsOfType<PictureAnswer>())
      if (!w->checking() && w->gameObject()->activeInHierarchy() && !w->gameObject()->pendingDestroy()) return w;
    return nullptr;
  }
  // The list from question `index`: the introduction's button, then that question.
  PictureAnswer* ShowQuestion(TaskConstructor* list, int index) {
    list->counter = index;
    Press(IntroButton(list));
    Pump([] { return Shown() != nullptr; });
    return Shown();
  }

  static void Click(engine::Button* b) {
    ASSERT_NE(b, nullptr);
    b->OnPointerClick();
  }
  template <class W>
  static std::vector<engine::Button*> Options(W* w) {
    return PictureAnswerPlayer::Options(w);
  }
  template <class W>
  int PressWhere(W* w, const std::string& name, bool same, int count) {
    return player.PressWhere(w, name, same, count);
  }
  static std::string Correct(TaskConstructor* list) {
    return PictureAnswer::NameOf(list->questions[list->counter].correctSprite);
  }
  void Answer(TaskConstructor* list, PictureAnswer* w, bool right) { player.Answer(w, Correct(list), right); }

  PictureAnswerPlayer player{[](engine::Button* b) { Click(b); },
                             [this](const std::function<bool()>& done, int frames) { return Pump(done, frames); }};
};

}  // namespace lesson_test
