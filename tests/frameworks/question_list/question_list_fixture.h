#pragma once
// The sample question list of the real content on a stepped host, against the local backend
// with a signed-in player, a fake device that counts vibrations, and scripted presses.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/lesson_stats/lesson_statistic.h"
#include "core/rest/server_requests.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/device/fake_platform.h"
#include "engine/host/headless_host.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "frameworks/question_list/bool_single_image_answer.h"
#include "frameworks/question_list/task_constructor.h"
#include "tests/support/app_session.h"

namespace question_list_test {

using core::lesson_stats::LessonStatistic;
using frameworks::question_list::BoolSingleImageAnswer;
using frameworks::question_list::TaskConstructor;

inline constexpr int kLessonId = 121;
inline constexpr const char* kScene = "Sample Question List";

class QuestionListFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    appData_.emplace("question_list");
    kl::test::ResetClientState();
    auto platform = std::make_unique<engine::FakePlatform>();
    platform_ = platform.get();
    engine::Device::SetPlatform(std::move(platform));
    backend = kl::test::StartBackend();
    player = kl::test::SignInLessonPlayer(host, *backend, "quiz_kid", kLessonId);
    ASSERT_GT(player, 0);
    core::localization::Localization::Instance().currentLocale = core::localization::Locale::Ru;
  }

  void TearDown() override {
    LessonStatistic::profileProvider = nullptr;
    backend.reset();
    kl::test::ClearClientState();
    appData_.reset();
  }

  // Loads the sample scene; the list wakes with it.
  TaskConstructor* Open() {
    engine::SceneManager::SetBuildList({std::string("Scenes/") + kScene + ".scene.json"});
    EXPECT_TRUE(engine::SceneManager::LoadScene(kScene));
    host.Step();
    return engine::GameObject::FindObjectOfType<TaskConstructor>();
  }

  bool Pump(const std::function<bool()>& done, int maxFrames = 600) { return kl::test::PumpUntil(host, done, maxFrames); }

  static void Press(engine::GameObject* g) {
    ASSERT_NE(g, nullptr);
    g->GetComponent<engine::Button>()->OnPointerClick();
  }
  static engine::GameObject* IntroButton(TaskConstructor* t) {
    return t->intro ? t->intro->FindPath("Panel/Start Button") : nullptr;
  }
  // The widget copy on the canvas that waits for an answer; none between questions.
  static BoolSingleImageAnswer* ShownWidget() {
    for (auto* w : engine::GameObject::FindObjectsOfType<BoolSingleImageAnswer>())
      if (!w->answered() && w->gameObject()->activeInHierarchy() && !w->gameObject()->pendingDestroy()) return w;
    return nullptr;
  }
  static int WidgetCount() {
    int n = 0;
    for (auto* w : engine::GameObject::FindObjectsOfType<BoolSingleImageAnswer>())
      if (!w->gameObject()->pendingDestroy()) ++n;
    return n;
  }
  // Answers the shown question right or wrong with the matching button.
  static void Answer(BoolSingleImageAnswer* w, bool right) {
    ASSERT_NE(w, nullptr);
    const bool sayYes = right == w->GetAnswer();
    Press(w->gameObject()->FindChild(sayYes ? "Yes Button" : "No Button"));
  }
  // Presses the intro's button and waits for the first question.
  BoolSingleImageAnswer* StartList(TaskConstructor* t) {
    Press(IntroButton(t));
    Pump([] { return ShownWidget() != nullptr; });
    return ShownWidget();
  }
  // Answers every question in turn (`rights[i]`: question i answered right) until the outro.
  void AnswerAll(TaskConstructor* t, const std::vector<bool>& rights) {
    for (size_t i = 0; i < rights.size(); ++i) {
      SCOPED_TRACE("question " + std::to_string(i + 1));
      ASSERT_TRUE(Pump([] { return ShownWidget() != nullptr; })) << "no question shown";
      EXPECT_EQ(t->counter, static_cast<int>(i));
      Answer(ShownWidget(), rights[i]);
      if (i + 1 < rights.size()) {
        ASSERT_TRUE(Pump([t, i] { return t->counter == static_cast<int>(i + 1); })) << "the list did not move on";
      }
    }
    ASSERT_TRUE(Pump([t] { return t->outro != nullptr; })) << "no outro";
  }
  std::vector<test_backend::StoredStatistic> Rows(size_t atLeast) {
    Pump([this, atLeast] { return backend->Statistics(player).size() >= atLeast; }, 300);
    return backend->Statistics(player);
  }

  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  std::unique_ptr<test_backend::Server> backend;
  engine::FakePlatform* platform_ = nullptr;
  int player = 0;

 private:
  std::optional<kl::test::TempAppData> appData_;
};

}  // namespace question_list_test
