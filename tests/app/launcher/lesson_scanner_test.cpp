// The diagnostic scanner: counts the active lesson games with statistics hooks in the scene.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/launcher/find_ilesson_time_observable.h"
#include "engine/core/game_object.h"
#include "engine/host/headless_host.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"

namespace app::launcher::test {
namespace {

// A game reduced to what the scanner asks of it: a component in the scene that also implements the
// statistics interface. The registration hooks do nothing, since these tests look at counts and
// maxima.
class FakeGame : public engine::Behaviour, public frameworks::lesson_hooks::ILessonStatsObservable {
  KL_COMPONENT(FakeGame, engine::Behaviour)

 public:
  int maxScore = 5;
  bool cannotTell = false;
  void RegisterLessonStart() override {}
  void RegisterLessonEnd() override {}
  // The switch turns this into a game whose maximum is not available. The throw has to be absorbed
  // by the scanner, which then answers -1.
  int MaxScore() const override {
    if (cannotTell) throw std::logic_error("not implemented");
    return maxScore;
  }
  void SetMaxScore(int v) override { maxScore = v; }
  void RegisterAnswer(bool) override {}
};

TEST(LessonScanner, CountsActiveGamesAndTellsTheOnesMaximum) {
  engine::HeadlessHost host;
  auto* scanner = engine::GameObject::Create("Scanner")->AddComponent<FindILessonTimeObservable>();
  // The text is the count, a space, and then the maximum if exactly one game is active: "0 ", "1
  // 5", "2 ". The trailing space stays when there is no maximum to show.
  EXPECT_EQ(scanner->LessonCountOnScene(), "0 ");
  EXPECT_EQ(scanner->MaxScore(), -1);

  engine::GameObject* a = engine::GameObject::Create("Game A");
  auto* game = a->AddComponent<FakeGame>();
  EXPECT_EQ(scanner->LessonCountOnScene(), "1 5");
  EXPECT_EQ(scanner->MaxScore(), 5);

  game->cannotTell = true;
  EXPECT_EQ(scanner->MaxScore(), -1);
  game->cannotTell = false;

  engine::GameObject* b = engine::GameObject::Create("Game B");
  b->AddComponent<FakeGame>()->maxScore = 9;
  // With maxima of 5 and 9 there is no single answer, so MaxScore gives -1, as it does for an
  // empty scene.
  EXPECT_EQ(scanner->LessonCountOnScene(), "2 ");
  EXPECT_EQ(scanner->MaxScore(), -1);

  b->SetActive(false);  // inactive games are not counted
  EXPECT_EQ(scanner->LessonCountOnScene(), "1 5");
}

}  // namespace
}  // namespace app::launcher::test

#include "app/launcher/lessons_button.h"
#include "engine/ui/button.h"

namespace app::launcher::test {
namespace {

TEST(LessonsTab, APressShowsTheLessonsAndHidesTheCustomisation) {
  engine::HeadlessHost host;
  engine::GameObject* lessons = engine::GameObject::Create("Lessons");
  engine::GameObject* custom = engine::GameObject::Create("Customisation");
  // The two objects start in the opposite state to the one expected at the end, so a press that
  // did nothing would fail both checks.
  lessons->SetActive(false);
  // Fields are set before the object wakes, as a scene file would.
  auto holder = engine::GameObject::CreateDetached("Tab", true);
  holder->AddComponent<engine::Button>();
  auto* tab = holder->AddComponent<LessonsButton>();
  tab->lessonsStuff = lessons;
  tab->customizationStuff = custom;
  // Attach takes over the detached object, so holder is empty from here on and the test goes on
  // with the returned pointer.
  engine::GameObject* g = engine::GameObject::Attach(std::move(holder), nullptr);
  g->GetComponent<engine::Button>()->OnPointerClick();
  EXPECT_TRUE(lessons->activeSelf());
  EXPECT_FALSE(custom->activeSelf());
}

}  // namespace
}  // namespace app::launcher::test
