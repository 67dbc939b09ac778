#pragma once
// Task games on the simulated clock against the local backend: a main camera, a signed-in
// player whose statistics land in the backend, a wall clock that runs with game time, a seeded
// generator, and helpers that build a task's objects in code and tap them through the input feed.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/lesson_stats/lesson_statistic.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/host/headless_host.h"
#include "engine/physics/colliders_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "tests/support/app_session.h"
#include "tests/support/app_test_support.h"
#include "tests/support/pointer_script.h"
#include "tools/test_backend/server/Server.h"

namespace tasks_test {

using core::lesson_stats::LessonStatistic;

class TaskFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    appData_.emplace("tasks");
    kl::test::ResetClientState();
    savedProvider_ = LessonStatistic::profileProvider;
    LessonStatistic::profileProvider = nullptr;
    engine::Random::InitState(20240302);
    engine::Time::SetLocalOffset(std::chrono::minutes(0));
    // Wall clock: 2024-03-02 10:00:00 plus the game time, so stamps follow the simulated clock.
    engine::Time::SetWallClock([] {
      using namespace std::chrono;
      const auto base = sys_days(year(2024) / 3 / 2) + hours(10);
      return system_clock::time_point(base + duration_cast<system_clock::duration>(duration<double>(engine::Time::time())));
    });
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setLocalPosition({0, 0, -10});
    auto* c = cam->AddComponent<engine::Camera>();
    c->orthographic = true;
    c->orthographicSize = 5;
  }

  void TearDown() override {
    engine::Time::SetWallClock(nullptr);
    backend.reset();
    LessonStatistic::profileProvider = savedProvider_;
    kl::test::ClearClientState();
    appData_.reset();
  }

  // A local backend, a registered player and the statistics post wired to its id.
  void SignIn(const std::string& login = "task_kid") {
    backend = kl::test::StartBackend();
    playerId = kl::test::SignInLessonPlayer(host, *backend, login, 501);
    ASSERT_GT(playerId, 0);
  }

  // The backend's rows once `count` are there (bounded wait).
  std::vector<test_backend::StoredStatistic> Rows(size_t count) {
    kl::test::PumpUntil(host, [this, count] { return backend->Statistics(playerId).size() >= count; }, 300);
    return backend->Statistics(playerId);
  }

  // A world object, active unless said otherwise.
  static engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr, engine::Vector3 pos = {},
                                  bool active = true) {
    engine::GameObject* g = engine::GameObject::Attach(engine::GameObject::CreateDetached(name), parent);
    g->transform()->setLocalPosition(pos);
    g->SetActive(active);
    return g;
  }
  // A tappable picture: a sprite renderer and a box collider of `size`.
  static engine::GameObject* Tappable(const std::string& name, engine::GameObject* parent, engine::Vector3 pos, float size = 1) {
    engine::GameObject* g = Make(name, parent, pos);
    g->AddComponent<engine::SpriteRenderer>();
    g->AddComponent<engine::BoxCollider2D>()->setSize({size, size});
    return g;
  }

  void Seconds(double s) { host.StepSeconds(s); }
  void Tap(const engine::GameObject* g) { kl::test::TapAt(host, kl::test::ScreenPointOfWorld(g)); }
  void TapAtWorld(engine::Vector3 p) { kl::test::TapAt(host, kl::test::ScreenPointOf(p)); }
  void DragWorld(engine::Vector3 from, engine::Vector3 to, int steps = 8) {
    kl::test::DragAtWith([this] { host.Step(); }, kl::test::ScreenPointOf(from), kl::test::ScreenPointOf(to), steps);
  }

  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  std::unique_ptr<test_backend::Server> backend;
  int playerId = 0;

 private:
  std::optional<kl::test::TempAppData> appData_;
  decltype(LessonStatistic::profileProvider) savedProvider_;
};

}  // namespace tasks_test
