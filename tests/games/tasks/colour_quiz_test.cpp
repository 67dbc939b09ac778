// The colour quiz with scripted taps: paging with Previous and Next, choosing among a question
// page's objects (hover, dimming, taking the choice back), the check (burst and Next after 2 s,
// or a shake), the lesson's end when page 13 is left, and a reload that judges each
// play-through on its own checks.
#include <string>
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_gradient.h"
#include "engine/ui/text_mesh_3d.h"
#include "games/tasks/colour_quiz/color_game_controller.h"
#include "games/tasks/colour_quiz/panel_color_picker.h"
#include "games/tasks/option_games/shake_object.h"
#include "task_fixture.h"

namespace tasks_test {
namespace {

using games::tasks::colour_quiz::ColorGameController;

// Fixture whose pages are children of the root in playing order: learning pages first, question
// pages after them. Tests mostly call the quiz's methods directly and use taps for choosing
// objects, so they can also page on where the Next button is hidden.
class ColourQuiz : public TaskFixture {
 protected:
  // `learning` learning pages, then question pages of three objects each whose right object
  // is the one at `right[k]`.
  void Build(int learning, const std::vector<int>& right) {
    SignIn("colour_kid");
    // Kept inactive until the quiz has its pages, texts and buttons; activating it earlier would
    // start the quiz with empty fields.
    root = Make("Colour Quiz", nullptr, {}, false);
    quiz = root->AddComponent<ColorGameController>();
    for (int p = 0; p < learning; ++p) {
      // Pages start hidden and the quiz shows the current one. Texts is filled in the same order
      // as the pages, so entry p belongs to page p; adding one without the other would shift every
      // later text.
      Make("Page " + std::to_string(p), root, {}, false);
      quiz->Texts.push_back({0, "страница " + std::to_string(p), "", "page " + std::to_string(p)});
    }
    // Page numbers run from 0, so with two learning pages the first question page is number 2.
    quiz->_questionnireStartIndex = learning;
    for (size_t k = 0; k < right.size(); ++k) {
      engine::GameObject* page = Make("Question " + std::to_string(k), root, {}, false);
      std::vector<engine::GameObject*> objects;
      for (int i = 0; i < 3; ++i) {
        // The objects stand at x = -3, 0 and 3; the shake and burst checks rely on these places.
        engine::GameObject* o = Make("Object " + std::to_string(i), page, {static_cast<float>(i) * 3 - 3, 0, 0});
        o->AddComponent<engine::SpriteRenderer>();
        objects.push_back(o);
      }
      // `right[k]` is used as an index without a check, so it must be 0, 1 or 2.
      quiz->_questionnaireCorrectGameObjects.emplace_back(objects[static_cast<size_t>(right[k])]);
      quiz->Texts.push_back({0, "вопрос", "", "question " + std::to_string(k)});
    }
    engine::GameObject* burst = Make("Burst", root);
    quiz->_particleSystem = burst->AddComponent<engine::ParticleSystem>();
    // With playOnAwake off, a playing burst can be credited to the right check and not to the
    // scene's start.
    quiz->_particleSystem->playOnAwake = false;
    quiz->_particleSystem->loop = false;
    // The burst is the one child of the root that is not a page. Build(2, {1}) gives the root four
    // children, three of them pages.
    quiz->SubtractElements = 1;
    quiz->_mainTextObject = Make("Text")->AddComponent<engine::TextMesh3D>();
    ui = Make("UI", nullptr, {}, false);
    quiz->UIElements = ui;
    // Goes through the addresses of the four button fields, so each gets a button of its own under
    // the UI object.
    for (auto* field : {&quiz->_previousButton, &quiz->_nextButton, &quiz->_checkButton, &quiz->_reloadButton})
      *field = Make("Button", ui)->AddComponent<engine::Button>();
    root->SetActive(true);
    host.Step();
  }

  engine::GameObject* Page(int p) const { return quiz->PageAt(p); }
  // Looks up the object on the page now showing, so the same index means another object after
  // nextImg or Previous.
  engine::GameObject* Object(int i) const { return quiz->CurrentLevelObject()->GetChild(static_cast<size_t>(i)); }
  static float Alpha(engine::GameObject* g) { return g->GetComponent<engine::SpriteRenderer>()->color.a; }
  static float Scale(engine::GameObject* g) { return g->transform()->localScale().x; }
  static bool Shown(const engine::Ref<engine::Button>& b) { return b->gameObject()->activeSelf(); }
  // Pages forward without answering the questions on the way. It stops when the position reaches
  // `page`, so pass a page that exists; a page already reached or passed leaves the quiz as it is.
  void NextTo(int page) {
    while (quiz->currentLevelPos < page) quiz->nextImg();
  }
  // Chooses the right object of the question page on screen and checks it; Next follows.
  void AnswerRight() {
    // Turns the page number into a question number: on page 13 after twelve learning pages, k = 13
    // - 12 = 1. On a learning page k would be negative, so call this on question pages alone.
    const int k = quiz->currentLevelPos - quiz->_questionnireStartIndex;
    Tap(quiz->_questionnaireCorrectGameObjects[static_cast<size_t>(k)].get());
    quiz->CheckIfCorrectSelected();
    Seconds(2.1);
  }

  engine::GameObject* root = nullptr;
  engine::GameObject* ui = nullptr;
  ColorGameController* quiz = nullptr;
};

// Pages 0 and 1 are for learning and page 2 asks a question. The test walks up to page 2, back to
// page 0 and up again, watching Next and Check trade places whenever a question page is entered or
// left.
TEST_F(ColourQuiz, LearningPagesPageBackAndForthAndQuestionPagesAskForACheck) {
  Build(2, {1});
  ASSERT_TRUE(ui->activeSelf());
  EXPECT_EQ(quiz->currentLevelPos, 0);
  EXPECT_TRUE(Page(0)->activeSelf());
  EXPECT_EQ(quiz->_mainTextObject->text, "страница 0");
  EXPECT_FALSE(quiz->_previousButton->interactable());
  EXPECT_FALSE(Shown(quiz->_checkButton));
  quiz->nextImg();
  EXPECT_FALSE(Page(0)->activeSelf());
  EXPECT_TRUE(Page(1)->activeSelf());
  EXPECT_TRUE(quiz->_previousButton->interactable());
  quiz->nextImg();
  EXPECT_EQ(quiz->_mainTextObject->text, "вопрос");
  EXPECT_FALSE(Shown(quiz->_nextButton));
  EXPECT_TRUE(Shown(quiz->_checkButton));
  quiz->Previous();
  EXPECT_TRUE(Page(1)->activeSelf());
  EXPECT_FALSE(Page(2)->activeSelf());
  EXPECT_TRUE(Shown(quiz->_nextButton));
  EXPECT_FALSE(Shown(quiz->_checkButton));
  quiz->Previous();
  EXPECT_FALSE(quiz->_previousButton->interactable()) << "no way back from the first page";
  NextTo(2);
  EXPECT_TRUE(Shown(quiz->_checkButton)) << "going back to a question page asks for the check again";
}

// Moves the choice from one object to another, takes it back by a second tap, then chooses again
// and takes it back by a tap on empty space. Each time, size and opacity of the objects must
// follow the choice.
TEST_F(ColourQuiz, AChoiceDimsTheOthersAndIsTakenBackByATapOnItOrBesideEverything) {
  Build(1, {0});
  NextTo(1);
  Tap(Object(1));
  EXPECT_EQ(quiz->_chosenObject.get(), Object(1));
  EXPECT_FLOAT_EQ(Scale(Object(1)), 1.2f) << "the chosen object keeps its hover size";
  EXPECT_FLOAT_EQ(Alpha(Object(1)), 1);
  EXPECT_FLOAT_EQ(Alpha(Object(0)), 0.5f);
  EXPECT_FLOAT_EQ(Alpha(Object(2)), 0.5f);
  // The choice moves straight to another object, with no need to take the first one back.
  Tap(Object(2));
  EXPECT_EQ(quiz->_chosenObject.get(), Object(2));
  EXPECT_FLOAT_EQ(Alpha(Object(2)), 1) << "the new choice is white";
  EXPECT_FLOAT_EQ(Alpha(Object(1)), 0.5f);
  EXPECT_FLOAT_EQ(Scale(Object(1)), 1);
  Tap(Object(2));
  EXPECT_EQ(quiz->_chosenObject.get(), nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Alpha(Object(i)), 1) << i;
  Tap(Object(0));
  // A button's blocker lies in screen space, tagged "Ignore": a press on it leaves the choice.
  engine::GameObject* blocker = Make("Button Blocker", nullptr, {120, 90, 0});
  blocker->setTag("Ignore");
  // Centred on (120, 90), the box covers 90 to 150 across and 60 to 120 up the screen, so the tap
  // below lands on it.
  blocker->AddComponent<engine::BoxCollider2D>()->setSize({60, 60});
  host.Step();
  kl::test::TapAt(host, {120, 90});
  EXPECT_EQ(quiz->_chosenObject.get(), Object(0)) << "a press on a button is no press beside the objects";
  TapAtWorld({0, 4, 0});
  EXPECT_EQ(quiz->_chosenObject.get(), nullptr) << "a tap beside every object takes the choice back";
  EXPECT_FLOAT_EQ(Scale(Object(0)), 1);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Alpha(Object(i)), 1) << i;
}

// Checks first without a choice, then with a wrong one, then with the right one, which is object
// 2.
TEST_F(ColourQuiz, ARightCheckBurstsAndShowsNextAfterTwoSecondsAWrongOneShakesOnce) {
  Build(1, {2});
  NextTo(1);
  quiz->CheckIfCorrectSelected();
  EXPECT_TRUE(Shown(quiz->_checkButton)) << "a check without a choice does nothing";
  Tap(Object(0));
  quiz->CheckIfCorrectSelected();
  auto* shake = Object(0)->GetComponent<games::tasks::option_games::ShakeObject>();
  ASSERT_NE(shake, nullptr);
  EXPECT_TRUE(shake->isShaking);
  // Checking again during the shake must not add a second ShakeObject, or two shakes would move
  // the same object.
  quiz->CheckIfCorrectSelected();
  EXPECT_EQ(Object(0)->GetComponents<games::tasks::option_games::ShakeObject>().size(), 1u);
  EXPECT_FALSE(quiz->correct);
  Seconds(1);
  EXPECT_FLOAT_EQ(Object(0)->transform()->localPosition().x, -3) << "the shake ends where it began";
  Tap(Object(2));
  quiz->CheckIfCorrectSelected();
  EXPECT_TRUE(quiz->_particleSystem->isPlaying());
  // The burst goes to three quarters of the right object's x: the object stands at 3, so the burst
  // is at 2.25.
  EXPECT_FLOAT_EQ(quiz->_particleSystem->transform()->localPosition().x, 0.75f * 3);
  EXPECT_FALSE(Shown(quiz->_checkButton));
  EXPECT_FALSE(Shown(quiz->_nextButton));
  // 1.9 s and then 0.2 s more close in on the two-second wait from both sides: Next is still
  // hidden at 1.9 s and shown at 2.1 s.
  Seconds(1.9);
  EXPECT_FALSE(Shown(quiz->_nextButton));
  Seconds(0.2);
  EXPECT_TRUE(Shown(quiz->_nextButton));
}

TEST_F(ColourQuiz, LeavingPageThirteenPostsOnceAndEachPlayThroughIsJudgedOnItsOwnChecks) {
  // Twelve learning pages, two question pages: page 13 is the last one.
  Build(12, {1, 0});
  // Posts are counted from here, so rows the backend may already hold for this player do not
  // matter.
  const size_t before = backend->Statistics(playerId).size();
  NextTo(12);
  // The right object of the first question is number 1, so this choice is wrong. AnswerRight can
  // follow without clearing it, because a tap on another object moves the choice.
  Tap(Object(2));
  quiz->CheckIfCorrectSelected();  // wrong: this play-through scores nothing
  Seconds(1);
  AnswerRight();
  quiz->nextImg();
  AnswerRight();
  quiz->nextImg();  // leaves page 13
  EXPECT_TRUE(Shown(quiz->_reloadButton));
  EXPECT_FALSE(quiz->_nextButton->interactable());
  ASSERT_TRUE(quiz->endPS);
  // A post would need time to arrive, so the clock runs on before the count is found unchanged.
  host.StepSeconds(1);
  EXPECT_EQ(backend->Statistics(playerId).size(), before) << "a play-through with a wrong check is not posted";

  // The copy keeps watching the old particles even if the quiz puts others in endPS; a Ref turns
  // false once its object is destroyed.
  engine::Ref<engine::GameObject> oldParticles = quiz->endPS;
  quiz->ReloadGame();
  host.Step();
  EXPECT_FALSE(oldParticles) << "the old end particles go with the reload";
  EXPECT_EQ(quiz->currentLevelPos, 0);
  NextTo(12);
  AnswerRight();
  quiz->nextImg();
  AnswerRight();
  quiz->nextImg();
  auto rows = Rows(before + 1);
  ASSERT_EQ(rows.size(), before + 1) << "a clean play-through after a wrong one is posted";
  EXPECT_EQ(rows.back().score, 1);
  EXPECT_TRUE(rows.back().isRight);
}

// Pages 0 to 12 teach and pages 13 and 14 ask. Leaving page 13 posts the result and starts the end
// particles although page 14 follows, and leaving page 14 must not post again.
TEST_F(ColourQuiz, MorePagesThanFourteenEndTheLessonWhenPageThirteenIsLeft) {
  Build(13, {0, 1});
  const size_t before = backend->Statistics(playerId).size();
  NextTo(13);
  AnswerRight();
  quiz->nextImg();
  EXPECT_TRUE(quiz->endPS) << "the end particles play on leaving page 13";
  EXPECT_EQ(Rows(before + 1).size(), before + 1);
  EXPECT_FALSE(Shown(quiz->_reloadButton)) << "page 14 is still to be played";
  AnswerRight();
  quiz->nextImg();
  EXPECT_TRUE(Shown(quiz->_reloadButton));
  host.StepSeconds(1);
  EXPECT_EQ(backend->Statistics(playerId).size(), before + 1) << "posted once";
}

// Works on images made here, without the quiz. Two groups cover a graphic that lacks a gradient,
// one that has its own, and an empty reference.
TEST_F(ColourQuiz, ThePanelColourPickerGivesEachGraphicOfAGroupItsGradientOverWhite) {
  using games::tasks::colour_quiz::ColorGroup;
  using games::tasks::colour_quiz::PanelColorPicker;
  auto ui = [](const char* name) {
    return engine::GameObject::Attach(engine::GameObject::CreateDetached(name, true), nullptr)->AddComponent<engine::Image>();
  };
  engine::Image* strip = ui("Strip");
  engine::Image* badge = ui("Badge");
  // A colour that is not white, so the later check proves that Pick replaced it.
  strip->color = {0.2f, 0.3f, 0.4f, 1};
  auto* own = badge->gameObject()->AddComponent<engine::UIGradient>();  // kept, not doubled
  auto* picker = ui("Picker")->gameObject()->AddComponent<PanelColorPicker>();
  ColorGroup warm{{1, 0.8f, 0, 1}, {1, 0.2f, 0.2f, 1}, 90, 0.8f, {engine::Ref<engine::Graphic>(strip)}};
  // The empty second entry must be passed over without ending the loop or clearing
  // graphicGradient, which stays on the badge's gradient.
  ColorGroup cool{{0.2f, 0.6f, 1, 1}, {0.5f, 0.9f, 0.5f, 1}, 0, 1, {engine::Ref<engine::Graphic>(badge), {}}};
  picker->ColorGroups = {warm, cool};
  picker->Pick();
  auto* stripGradient = strip->GetComponent<engine::UIGradient>();
  ASSERT_NE(stripGradient, nullptr) << "a graphic without a gradient gets one";
  EXPECT_EQ(strip->color, engine::Color(1, 1, 1, 0.8f)) << "white at the group's alpha";
  EXPECT_EQ(stripGradient->mColor1, warm.color1);
  EXPECT_EQ(stripGradient->mColor2, warm.color2);
  EXPECT_EQ(stripGradient->Angle, 90.f);
  EXPECT_EQ(badge->gameObject()->GetComponents<engine::UIGradient>().size(), 1u);
  EXPECT_EQ(own->mColor1, cool.color1);
  EXPECT_EQ(own->Angle, 0.f);
  EXPECT_EQ(picker->graphicGradient.get(), own) << "the last gradient touched; a gone graphic is skipped";
}

}  // namespace
}  // namespace tasks_test
