// Colour mixing: the mix table and the colour names as tables, and the lesson played with
// scripted taps: a wrong mixture asks again, right ones score, a replay keeps one pipette, and
// the last colour posts the run once.
#include "core/localization/localization.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/cursor.h"
#include "games/scene/colour_mixing/color_mix_game_controller.h"
#include "games/scene/colour_mixing/color_object.h"
#include "tests/games/scene/scene_fixture.h"

namespace scene_test {
namespace {

using games::scene::colour_mixing::ColorMixer;
using games::scene::colour_mixing::ColorMixGameController;
using games::scene::colour_mixing::ColorMixPointer;
using games::scene::colour_mixing::Colors;
using E = games::scene::colour_mixing::ColorsEnum;
using core::lesson_stats::LessonStatistic;

// The mixer works on colour values, so each enum goes through EnumToColor first. Every row is
// tried in both orders: Yellow with Blue and Blue with Yellow must both give Green.
TEST(ColourMixTable, PairsMixEitherWayAndEverythingElseIsGray) {
  struct Case {
    E a, b, mix;
  } cases[] = {
      {E::Yellow, E::Blue, E::Green}, {E::Red, E::Yellow, E::Orange},  {E::Blue, E::White, E::LightBlue},
      {E::Red, E::Blue, E::Purple},   {E::Red, E::White, E::Pink},     {E::Black, E::Blue, E::DarkBlue},
      {E::Black, E::White, E::Gray},  {E::White, E::Yellow, E::LightYellow}, {E::Red, E::Black, E::Burgundy},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColorMixer::MixColors(Colors::EnumToColor(c.a), Colors::EnumToColor(c.b)), Colors::EnumToColor(c.mix));
    EXPECT_EQ(ColorMixer::MixColors(Colors::EnumToColor(c.b), Colors::EnumToColor(c.a)), Colors::EnumToColor(c.mix));
  }
  // The capture starts after the table loop, so the count of 2 covers just the two calls below: a
  // colour mixed with itself, and two fully transparent ones. Gray alone would not show the
  // fallback, since Black with White gives Gray by the table.
  engine::LogCapture log;
  EXPECT_EQ(ColorMixer::MixColors(Colors::EnumToColor(E::Red), Colors::EnumToColor(E::Red)), Colors::EnumToColor(E::Gray));
  EXPECT_EQ(ColorMixer::MixColors({0, 0, 0, 0}, {0, 0, 0, 0}), Colors::EnumToColor(E::Gray)) << "an empty pipette pours nothing";
  EXPECT_EQ(log.Count("Что то пошло не так. Не могу найти подходящий цвет."), 2u);
  // A number outside the enum also turns gray, and this call stays out of the log count above.
  EXPECT_EQ(Colors::EnumToColor(static_cast<E>(42)), Colors::EnumToColor(E::Gray));
}

// Red and White are not mixtures, so they get the "not recognised" text of their language, whose
// quotation marks are part of the string. English has no names at all: Green and Red both give the
// default.
TEST(ColourNames, MixedColoursAreNamedInRussianAndUzbekOnly) {
  using core::localization::Locale;
  auto& loc = core::localization::Localization::Instance();
  // The localization object is shared by the whole process, so the locale is put back at the end.
  // EXPECT does not return early, so a wrong name cannot skip that.
  const Locale saved = loc.currentLocale;
  struct Case {
    Locale locale;
    E value;
    const char* name;
  } cases[] = {
      {Locale::Ru, E::Green, "Зеленый"},  {Locale::Uz, E::Green, "Yashil"},  {Locale::Ru, E::DarkBlue, "Темно Синий"},
      {Locale::Uz, E::Purple, "Binafsha rang"}, {Locale::Ru, E::Red, "\"Цвет не опознан.\""}, {Locale::Uz, E::White, "\"Rang aniqlanmagan\""},
      {Locale::En, E::Green, "Default Color"}, {Locale::En, E::Red, "Default Color"},
  };
  for (const Case& c : cases) {
    loc.currentLocale = c.locale;
    EXPECT_EQ(Colors::GetColorName(c.value), c.name);
  }
  loc.currentLocale = saved;
}

class ColourMixing : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Cursor visibility is static and may be left over from an earlier test; the tests here rely
    // on it being shown before the game starts.
    engine::Cursor::setVisible(true);
    // The player signs in before the scene opens, so the lesson wakes with a player already there.
    SignIn("mix_kid");
    Open("Colour Mixing Lesson");
    game = ColorMixGameController::Instance.get();
    ASSERT_NE(game, nullptr);
    root = game->gameObject();
  }
  engine::GameObject* Pot(const std::string& name) { return root->FindChild("Play Field")->FindChild(name + " Pot"); }
  engine::GameObject* Bowl() { return root->FindChild("Play Field")->FindChild("Bowl"); }
  // Each pot tap fills the pipette and the bowl tap after it pours, so the taps must alternate.
  // The short waits let the game handle one tap before the next arrives.
  void Pour(const std::string& a, const std::string& b) {
    Tap(Pot(a));
    Seconds(0.1);
    Tap(Bowl());
    Seconds(0.1);
    Tap(Pot(b));
    Seconds(0.1);
    Tap(Bowl());
    Seconds(0.1);
  }
  // Passing true counts inactive pipettes too, so a hidden leftover would not go unnoticed.
  size_t Pipettes() const { return root->GetComponentsInChildren<ColorMixPointer>(true).size(); }

  ColorMixGameController* game = nullptr;
  engine::GameObject* root = nullptr;
};

TEST_F(ColourMixing, WrongMixtureAsksAgainRightOnesScoreAndTheLastPostsOnce) {
  EXPECT_EQ(Pipettes(), 0u) << "no pipette before the game starts";
  EXPECT_TRUE(engine::Cursor::visible());
  TapUi(engine::GameObject::Find("Colour Mixing/Intro Canvas/Intro Panel/Start Button"));
  Seconds(0.1);
  EXPECT_TRUE(game->_isPlaying);
  EXPECT_FALSE(engine::Cursor::visible()) << "the pipette is the pointer";
  EXPECT_EQ(Pipettes(), 1u);
  // Two replays follow each other with no time between them, the hardest case for keeping a single
  // pipette.
  game->Replay();
  game->Replay();
  Seconds(0.1);
  EXPECT_EQ(Pipettes(), 1u) << "a replay keeps one pipette";
  EXPECT_EQ(game->QuestionText->text(), "Фиолетовый");
  EXPECT_EQ(game->QuestionText->color, Colors::EnumToColor(E::Purple));

  Pour("Red", "Yellow");  // orange, not purple
  // This wait ends while the mixture is being judged, the state that the ignored pour below needs.
  // A shorter or longer wait could miss it.
  Seconds(1.6);
  EXPECT_TRUE(game->isAnimating);
  Tap(Pot("Blue"));
  Seconds(0.1);
  Tap(Bowl());  // poured while the bowl judges: ignored
  Seconds(0.6);
  EXPECT_GT(game->wrongAnswerSprite->color.a, 0.f) << "the wrong-answer text shows";
  Seconds(4.5);
  EXPECT_FALSE(game->isAnimating);
  // An empty bowl shows that the Blue poured during judging was not kept. Otherwise it would count
  // as the first half of the next pair.
  EXPECT_EQ(game->GetColorMixer()->colors, 0);
  EXPECT_EQ(game->currentColorIndex, 0) << "the same colour is asked again";
  EXPECT_EQ(LessonStatistic::Score, 0);

  // The pairs follow the order in which the colours are asked: purple, dark blue, green. Another
  // order would score as wrong.
  const char* pairs[][2] = {{"Red", "Blue"}, {"Black", "Blue"}, {"Yellow", "Blue"}};
  for (int i = 0; i < 3; ++i) {
    Pour(pairs[i][0], pairs[i][1]);
    Seconds(1.6 + 2.1);
    if (i < 2) EXPECT_EQ(LessonStatistic::Score, i + 1);  // the last one is posted and cleared at once
    Seconds(1.2);  // the bowl empties
  }
  EXPECT_TRUE(game->CheckTaskComplete());
  EXPECT_FALSE(game->_isPlaying);
  EXPECT_EQ(Pipettes(), 0u);
  EXPECT_TRUE(engine::Cursor::visible()) << "the pointer is back at the end";
  EXPECT_TRUE(game->endObjects[0]->activeSelf());
  // Rows returns as soon as one row is stored, so it cannot rule out a second; the two further
  // seconds below give a repeated post time to arrive.
  auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 3);
  EXPECT_TRUE(rows[0].isRight);
  Seconds(2);
  EXPECT_EQ(backend->Statistics(playerId).size(), 1u) << "one post for the run";
}

// The check that the cursor is hidden comes first, because otherwise the last line would hold even
// if leaving did nothing. Destruction is given a moment to take effect before the cursor is read.
TEST_F(ColourMixing, LeavingMidGameShowsThePointerAgain) {
  TapUi(engine::GameObject::Find("Colour Mixing/Intro Canvas/Intro Panel/Start Button"));
  Seconds(0.1);
  ASSERT_FALSE(engine::Cursor::visible());
  engine::Destroy(root);
  Seconds(0.1);
  EXPECT_TRUE(engine::Cursor::visible());
}

}  // namespace
}  // namespace scene_test
