#pragma once
// The task games' lessons played from the launcher: each opens from its category, starts from
// its intro, is played level by level with scripted taps and drags, and ends on its final scene
// with its statistics in the local backend. Written once for the headless and the desktop host.
#include <string>
#include <vector>

#include "core/localization/localization.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider_2d.h"
#include "games/tasks/toolkit/arrange/task_arrange.h"
#include "games/tasks/toolkit/collect/task_collect.h"
#include "games/tasks/toolkit/confuse/task_confuse.h"
#include "games/tasks/toolkit/pair/task_pair.h"
#include "games/tasks/toolkit/select/task_select.h"
#include "games/tasks/toolkit/switch/task_switch.h"
#include "tests/e2e/road_fixture.h"

namespace e2e {

inline constexpr int kLogicCategoryId = 31;
inline constexpr int kCollectLessonId = 601;
inline constexpr int kArrangeLessonId = 602;
inline constexpr int kSwitchLessonId = 603;
inline constexpr int kPairLessonId = 604;
inline constexpr int kConfuseLessonId = 605;
inline constexpr int kSelectLessonId = 606;

template <class Road>
class TaskGamesRoad : public Road {
 protected:
  using Road::Frames;
  using Road::Page;
  using Road::PumpUntil;

  // Opens the lesson, presses its start button and waits for the task of type T.
  template <class T>
  T* StartTaskLesson(int categoryId, int lessonId, const std::string& scene) {
    this->OpenLesson(categoryId, lessonId, scene);
    if (::testing::Test::HasFatalFailure()) return nullptr;
    engine::GameObject* start = engine::GameObject::Find("Canvas/Start Button");
    EXPECT_NE(start, nullptr);
    if (!start) return nullptr;
    Frames(30);
    Page("intro");
    this->Tap(start);
    const bool made = PumpUntil([] { return engine::GameObject::FindObjectOfType<T>() != nullptr; }, 600);
    EXPECT_TRUE(made) << "the start button did not bring the task";
    return made ? engine::GameObject::FindObjectOfType<T>() : nullptr;
  }

  // The intro clip the lesson's audio object plays now is `clip` (the file's name).
  void ExpectIntroClipPlaying(const std::string& clip) {
    bool found = false;
    for (auto* source : engine::GameObject::FindObjectsOfType<engine::AudioSource>())
      if (source->clip && source->clip->name() == clip && source->isPlaying()) found = true;
    EXPECT_TRUE(found) << "no intro clip " << clip << " playing";
  }

  // The collect lesson opened in English: its intro speaks the English clip.
  void OpenCollectLessonInEnglish() {
    core::localization::Localization::Instance().ChangeLocale(core::localization::Locale::En);
    this->OpenLesson(kLogicCategoryId, kCollectLessonId, "Collect Lesson");
    if (::testing::Test::HasFatalFailure()) return;
    Frames(30);
    Page("intro_in_english");
    ExpectIntroClipPlaying("IntroEn");
    this->ExitToTheLauncher();
    Frames(30);
    core::localization::Localization::Instance().ChangeLocale(core::localization::Locale::Ru);
  }

  // The final scene and its replay button shown, `rows` statistics more than `before` with
  // these scores in order, then back to the launcher.
  void ExpectFinalSceneAndRows(int player, size_t before, int lessonId, const std::vector<int>& scores) {
    ASSERT_TRUE(PumpUntil([] { return engine::GameObject::Find("Canvas/Outro") != nullptr; }, 900)) << "no final scene";
    ASSERT_TRUE(PumpUntil([] { return engine::GameObject::Find("Canvas/Replay Button") != nullptr; }, 600))
        << "no replay button on the final scene";
    Frames(60);
    Page("final_scene");
    auto rows = this->RowsOnceThere(player, before + scores.size());
    ASSERT_EQ(rows.size(), before + scores.size());
    for (size_t i = 0; i < scores.size(); ++i) {
      EXPECT_EQ(rows[before + i].exerciseId, lessonId);
      EXPECT_EQ(rows[before + i].score, scores[i]) << "row " << i;
      EXPECT_TRUE(rows[before + i].isRight);
    }
    this->ExitToTheLauncher();
    Frames(30);
    EXPECT_EQ(this->backend->Statistics(player).size(), before + scores.size()) << "posted again on the way out";
  }

  // Starts the lesson and plays its two levels: each once `ready` holds for the task on it and
  // `settle` frames more, with `play`; then the final scene with one row per score.
  template <class T, class Ready, class Play>
  void PlayLevels(int player, int lessonId, const std::string& scene, const std::vector<int>& scores, int settle,
                  Ready ready, Play play) {
    const size_t before = this->backend->Statistics(player).size();
    auto* task = StartTaskLesson<T>(kLogicCategoryId, lessonId, scene);
    ASSERT_NE(task, nullptr);
    engine::Ref<T> live(task);
    for (int n = 0; n < 2; ++n) {
      SCOPED_TRACE("level " + std::to_string(n + 1));
      ASSERT_TRUE(PumpUntil([&live, &ready, n] { return live && live->_activeLevelId == n && ready(*live); }, 900));
      Frames(settle);
      play(*live, n);
      if (::testing::Test::HasFatalFailure()) return;
    }
    ExpectFinalSceneAndRows(player, before, lessonId, scores);
  }
  static constexpr auto HasItems = [](const auto& t) { return !t._forCheck.empty(); };

  // Tap-to-collect: the required fruit of each level, then the tick; a post per level.
  void PlayCollectLesson(int player) {
    auto checkButton = [](games::tasks::TaskCollect& t) { return t.gameObject()->FindChild("Check Button"); };
    PlayLevels<games::tasks::TaskCollect>(
        player, kCollectLessonId, "Collect Lesson", {1, 1}, 20,
        [checkButton](games::tasks::TaskCollect& t) {
          engine::GameObject* check = checkButton(t);
          return !t._inTask() && check && check->activeInHierarchy();
        },
        [this, checkButton](games::tasks::TaskCollect& t, int n) {
          engine::Ref<games::tasks::TaskCollect> live(&t);
          for (const auto& item : t._forCheck)
            if (item->Required) this->TapWorld(item->gameObject());
          Frames(15);
          Page("level_" + std::to_string(n + 1));
          this->TapWorld(checkButton(t));
          EXPECT_TRUE(live->_message2 && live->_message2->activeSelf()) << "the right message shows";
          Frames(40);
          if (n == 0) Page("right_message");
          ASSERT_TRUE(PumpUntil([&live] { return !live || !live->_message2->activeSelf(); }, 600));
        });
  }

  // Drag-into-sockets: every fruit dragged onto its shadow.
  void PlayArrangeLesson(int player) {
    PlayLevels<games::tasks::TaskArrange>(player, kArrangeLessonId, "Arrange Lesson", {2}, 30, HasItems,
                                          [this](games::tasks::TaskArrange& t, int n) {
      const auto items = t._forCheck;
      for (size_t i = 0; i < items.size(); ++i) {
        ASSERT_FALSE(items[i]->RequiredPositions.empty());
        this->Drag(kl::test::ScreenPointOfWorld(items[i]->gameObject()),
                   kl::test::ScreenPointOfWorld(items[i]->RequiredPositions[0]->gameObject()));
        Frames(35);
        EXPECT_TRUE(items[i]->Placed()) << items[i]->name();
        if (i == 0) Page("level_" + std::to_string(n + 1));
      }
      EXPECT_TRUE(t.AllArranged());
    });
  }

  // Tap-to-cycle: every card tapped until it shows the picture above it.
  void PlaySwitchLesson(int player) {
    PlayLevels<games::tasks::TaskSwitch>(
        player, kSwitchLessonId, "Switch Lesson", {2}, 30,
        [](games::tasks::TaskSwitch& t) { return !t.inLoadNextLevel(); },
        [this](games::tasks::TaskSwitch& t, int n) {
          const auto items = t._forCheck;
          for (size_t i = 0; i < items.size(); ++i) {
            for (int taps = 0; taps < 4 && items[i]->activeFrame() != items[i]->RightFrame; ++taps) {
              this->TapWorld(items[i]->gameObject());
              Frames(16);
            }
            EXPECT_TRUE(items[i]->Success);
            if (i == 0) Page("level_" + std::to_string(n + 1));
          }
        });
  }

  // Pair matching: each fruit, then its shadow; the spare shadow is left.
  void PlayPairLesson(int player) {
    PlayLevels<games::tasks::TaskPair>(player, kPairLessonId, "Pair Lesson", {2}, 30, HasItems,
                                       [this](games::tasks::TaskPair& t, int n) {
      const auto items = t._forCheck;
      bool pictured = false;
      for (const auto& item : items) {
        if (!item->PairingWith || item->Paired) continue;
        this->TapWorld(item->gameObject());
        Frames(20);
        if (!pictured) {
          Page("level_" + std::to_string(n + 1));
          pictured = true;
        }
        this->TapWorld(item->PairingWith->gameObject());
        Frames(20);
        EXPECT_TRUE(item->Paired) << item->name();
      }
    });
  }

  // Shell game: after the cups stop, the cup that hides the apple.
  void PlayConfuseLesson(int player) {
    PlayLevels<games::tasks::TaskConfuse>(
        player, kConfuseLessonId, "Confuse Lesson", {2}, 40, [](games::tasks::TaskConfuse&) { return true; },
        [this](games::tasks::TaskConfuse& t, int n) {
          engine::Ref<games::tasks::TaskConfuse> live(&t);
          if (n == 0) Page("apple_shown");
          ASSERT_TRUE(PumpUntil([&live] {
            for (const auto& c : live->_items)
              if (!c->GetComponent<engine::Collider2D>()->enabled()) return false;
            return true;
          }, 1200)) << "the cups never stopped";
          Page("cups_stopped_" + std::to_string(n + 1));
          for (const auto& c : live->_items)
            if (c->Object) this->TapWorld(c->gameObject());
          Frames(30);
          EXPECT_TRUE(live->IsComplete()) << "the apple was found";
          if (n == 0) Page("apple_found");
        });
  }

  // Selection: every right fruit of the level, no wrong one.
  void PlaySelectLesson(int player) {
    PlayLevels<games::tasks::TaskSelect>(player, kSelectLessonId, "Select Lesson", {2}, 30, HasItems,
                                         [this](games::tasks::TaskSelect& t, int n) {
      bool pictured = false;
      for (const auto& item : t._forCheck) {
        if (!item->Required) continue;
        this->TapWorld(item->gameObject());
        Frames(20);
        EXPECT_TRUE(item->Success);
        if (!pictured) {
          Page("level_" + std::to_string(n + 1));
          pictured = true;
        }
      }
    });
  }
};

}  // namespace e2e
