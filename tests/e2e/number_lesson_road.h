/*
 * PlayNumberLesson opens a lesson by its id, takes the running game from Game::Instance and
 * follows it through scenes 0 to 3, reading the game's own state to know when to act. The Next
 * button is the signal between steps: once it can be pressed, the current scene is taken as
 * finished, and this is also how SolveMiniGame learns that its moves worked. PressNext then waits
 * until the scene change is over, so the following taps meet a settled scene. Taps, drags, the
 * backend and the pictures come from the Road base class.
 */
#pragma once
// The number lessons played from the launcher's Maths lessons: each number's four scenes in
// order, its mini-game solved with scripted taps and drags, the objects counted, the end scene,
// and back to the launcher. The lessons record nothing. Written once for the headless and the
// desktop host; the desktop run keeps a picture of every scene.
#include <string>
#include <vector>

#include "core/localization/locale.h"
#include "core/localization/localization.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "games/scene/number_lesson/num_wmg_game_controller.h"
#include "games/scene/number_lesson/paint_cell.h"
#include "tests/e2e/road_fixture.h"

namespace e2e {

// The ids run on by number, so lesson n has id 8111 + n - 1: number 3 is 8113.
inline constexpr int kFirstNumberLessonId = 8111;

// Road is a template parameter, so its members are not found by plain name; they need the using
// lines below or a this-> in front.
template <class Road>
class NumberLessonRoad : public Road {
 protected:
  using Road::Frames;
  using Road::Page;
  using Road::PumpUntil;
  using Game = games::scene::number_lesson::NumWMGGameController;

  // Objects are picked by the name of the sprite they show, not by their own name. A null parent
  // gives an empty list, and renderers without a sprite are passed over.
  static std::vector<engine::GameObject*> Showing(engine::GameObject* parent, const std::string& picture) {
    std::vector<engine::GameObject*> out;
    if (!parent) return out;
    for (auto* sr : parent->GetComponentsInChildren<engine::SpriteRenderer>())
      if (sr->sprite && sr->sprite->name() == picture) out.push_back(sr->gameObject());
    return out;
  }
  bool WaitForNext(const engine::Ref<Game>& game) {
    // The Ref is tested on every pass because the game may be destroyed while frames run.
    return PumpUntil([&game] { return game && game->_nextButton->interactable(); }, 1200);
  }
  // The scene argument is the one expected after the press. Its number alone is not enough, since
  // the change may still be under way when it is set.
  void PressNext(const engine::Ref<Game>& game, int scene) {
    ASSERT_TRUE(WaitForNext(game)) << "Next never came in scene " << game->currentScene;
    this->Tap(game->_nextButton->gameObject());
    ASSERT_TRUE(PumpUntil([&game, scene] { return game && game->currentScene == scene && !game->changingScene(); }, 900));
  }

  void SolveMiniGame(const engine::Ref<Game>& game, int number) {
    engine::GameObject* minis = game->gameObject()->FindChild("Mini games");
    ASSERT_NE(minis, nullptr);
    auto& games = game->_constructor._miniGames;
    switch (number) {
      case 1:
      case 5:
        // The count is number + 3, so 4 objects for lesson 1 and 8 for lesson 5; tapping waits
        // until all of them exist.
        ASSERT_TRUE(PumpUntil([&games, number] { return games._findCubesGame._objects.size() == static_cast<size_t>(number + 3); }, 900));
        Frames(60);
        Page("number_" + std::to_string(number) + "_find_apples");
        for (engine::GameObject* apple : Showing(minis, "Apple")) this->TapWorld(apple);
        break;
      case 2: {
        Frames(90);
        Page("number_2_jigsaw");
        engine::GameObject* pattern = minis->FindChild("Pattern");
        ASSERT_NE(pattern, nullptr);
        for (int i = 1; i <= 2; ++i) {
          engine::GameObject* piece = minis->FindChild("Piece " + std::to_string(i));
          engine::GameObject* slot = pattern->FindChild("Slot " + std::to_string(i));
          ASSERT_TRUE(piece && slot);
          // Piece i belongs in slot i, and the frames after each drag let it settle before the
          // next piece is taken.
          this->Drag(kl::test::ScreenPointOfWorld(piece), kl::test::ScreenPointOfWorld(slot), 12);
          Frames(60);
        }
        break;
      }
      case 3: {
        Frames(90);
        Page("number_3_turn_tiles");
        for (int i = 1; i <= 3; ++i) {
          engine::GameObject* tile = minis->FindChild("Piece " + std::to_string(i));
          ASSERT_NE(tile, nullptr);
          // Tile i needs i taps, six in all for the three tiles. The 75 frames after each tap keep
          // the next one from arriving during a turn.
          for (int t = 0; t < i; ++t) {
            this->TapWorld(tile);
            Frames(75);
          }
        }
        break;
      }
      case 4: {
        Frames(90);
        auto& paint = games._drawNumGame;
        ASSERT_TRUE(paint._pad && paint._targetPad);
        for (size_t i = 0; i < paint._pad->childCount(); ++i)
          if (paint._targetPad->GetChild(static_cast<int>(i))->template GetComponent<games::scene::number_lesson::PaintCell>()->IsPainted())
            this->TapWorld(paint._pad->GetChild(static_cast<int>(i)));
        break;
      }
      default: FAIL() << "no number lesson " << number;
    }
    ASSERT_TRUE(WaitForNext(game)) << "the mini-game of " << number << " was not solved";
    Frames(30);
    Page("number_" + std::to_string(number) + "_mini_game_solved");
  }

  // The child hears which number the lesson is about, in the interface language.
  void ExpectSpokenIntroduction(const engine::Ref<Game>& game, int number) {
    auto* voice = game->gameObject()->template GetComponent<engine::AudioSource>();
    ASSERT_NE(voice, nullptr) << "the number lesson has no voice";
    ASSERT_TRUE(voice->clip) << "the number lesson speaks nothing";
    const std::string language = core::localization::LocaleName(core::localization::Localization::Instance().currentLocale);
    // The clip name is built from the number and the locale's name, so a voice in another language
    // fails here.
    EXPECT_EQ(voice->clip->name(), "Number" + std::to_string(number) + language);
    EXPECT_TRUE(voice->isPlaying());
  }

  void PlayNumberLesson(int player, int number) {
    SCOPED_TRACE("number " + std::to_string(number));
    // Rows are counted before and after instead of being expected empty, so a player with earlier
    // results can play too.
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kMathCategoryId, kFirstNumberLessonId + number - 1, "Number " + std::to_string(number) + " Lesson");
    engine::Ref<Game> game = Game::Instance;
    ASSERT_TRUE(game);
    EXPECT_NE(this->template InActiveScene<app::game_shell::ExitButton>(), nullptr) << "no exit button";
    // Has to come before the wait for Next, while the voice is still speaking.
    ExpectSpokenIntroduction(game, number);
    ASSERT_TRUE(WaitForNext(game));
    Page("number_" + std::to_string(number) + "_introduction");
    PressNext(game, 1);
    SolveMiniGame(game, number);
    PressNext(game, 2);
    engine::GameObject* find = game->gameObject()->FindChild("Find Objects");
    Frames(70);
    // The balloons are collected once, before the first tap, so the list does not change while
    // they are being tapped.
    const auto balloons = Showing(find, "Balloon");
    ASSERT_EQ(balloons.size(), static_cast<size_t>(number));
    for (engine::GameObject* b : balloons) this->TapWorld(b);
    Frames(20);
    Page("number_" + std::to_string(number) + "_objects_counted");
    PressNext(game, 3);
    EXPECT_TRUE(game->_replayButton->gameObject()->activeInHierarchy());
    Frames(240);
    Page("number_" + std::to_string(number) + "_end");
    this->ExitToTheLauncher();
    // A result posted on exit would need time to arrive; these frames give it the chance to show
    // before the rows are compared.
    Frames(30);
    EXPECT_EQ(this->backend->Statistics(player).size(), before) << "the number lesson records nothing";
  }
};

}  // namespace e2e
