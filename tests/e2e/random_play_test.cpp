// Every scene of the build list and every mini-game lesson of the catalogue played by a child
// who taps anywhere: seeded random taps, double taps, bursts, drags and two fingers, with bursts
// aimed at the moments a score, a stage or a scene changes. Each run opens from the launcher and
// fails on a logged error, a frame that never ends or a lesson whose exit no longer brings the
// launcher back; no run posts more than one statistic.
//
// KL_RANDOM_PLAY_SEEDS ("1,2" or "1-50"; 1-3 by default) and KL_RANDOM_PLAY_SECONDS (simulated
// seconds a seed, 5 by default) make longer hunts; scripts/random_play.sh runs them over every
// scene at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/game_shell/exit_button.h"
#include "app/launcher/launcher_v2.h"
#include "app/launcher/lesson_data.h"
#include "app/start_gate/authorization_ui.h"
#include "core/lesson_stats/lesson_statistic.h"
#include "core/shell/loading_screen.h"
#include "core/shell/mini_game_requester.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/rect_transform.h"
#include "engine/device/device.h"
#include "engine/device/fake_ads.h"
#include "engine/device/fake_facebook.h"
#include "engine/device/fake_platform.h"
#include "engine/events/event_handlers.h"
#include "engine/host/headless_host.h"
#include "engine/input/input_feed.h"
#include "engine/net/http_client.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collider_3d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "frameworks/stages/mini_game_stage.h"
#include "tests/e2e/road_session.h"
#include "tests/support/app_session.h"
#include "tests/support/app_test_support.h"

namespace {

namespace fs = std::filesystem;
using core::lesson_stats::LessonStatistic;
using engine::GameObject;
using engine::Vector2;

constexpr const char* kLauncher = "Launcher2020";
constexpr int kWidth = 1280, kHeight = 720;

// One run of the table: a scene of the build list, or a mini-game lesson by its catalogue asset.
struct Play {
  std::string scene;       // the scene to open
  std::string lessonPath;  // its catalogue lesson, when it has one ("Catalogue/Lessons/...")
  bool lesson = false;     // a lesson: its exit must bring the launcher back
};

void PrintTo(const Play& p, std::ostream* os) { *os << p.scene << (p.lessonPath.empty() ? "" : " (" + p.lessonPath + ")"); }

nlohmann::json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in, nullptr, false);
}

std::string SceneName(const std::string& path) {
  std::string n = fs::path(path).filename().string();
  const std::string ext = ".scene.json";
  return n.size() > ext.size() ? n.substr(0, n.size() - ext.size()) : n;
}

// Every scene of the build list (with the lesson that opens it, when the catalogue has one) and
// every mini-game lesson.
std::vector<Play> Plays() {
  const fs::path content = fs::path(std::string(KL_SOURCE_DIR)) / "content";
  std::vector<std::pair<std::string, nlohmann::json>> lessons;
  for (const auto& e : fs::directory_iterator(content / "Resources" / "Catalogue" / "Lessons")) {
    const std::string f = e.path().filename().string();
    if (f.size() < 11 || f.substr(f.size() - 11) != ".asset.json") continue;
    lessons.emplace_back("Catalogue/Lessons/" + f.substr(0, f.size() - 11), ReadJson(e.path()));
  }
  std::sort(lessons.begin(), lessons.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Play> out;
  const nlohmann::json build = ReadJson(content / "build.json");
  if (!build.is_object()) return out;
  for (const auto& path : build.value("scenes", nlohmann::json::array())) {
    Play p;
    p.scene = SceneName(path.get<std::string>());
    for (const auto& [asset, data] : lessons)
      if (data.is_object() && data.value("scenePath", "") == p.scene) {
        p.lessonPath = asset;
        p.lesson = true;
        break;
      }
    out.push_back(p);
  }
  // The bootstrap is played through the mini-game lessons: it has nothing to show without one.
  std::erase_if(out, [](const Play& p) { return p.scene == "MiniGame Bootstrap"; });
  for (const auto& [asset, data] : lessons)
    if (data.is_object() && !data.value("miniGamePath", "").empty() && data.value("scenePath", "").empty())
      out.push_back({"MiniGame Bootstrap", asset, true});
  return out;
}

std::string PlayName(const Play& p) {
  std::string n = p.lessonPath.empty() || p.scene != "MiniGame Bootstrap" ? p.scene : fs::path(p.lessonPath).filename().string();
  std::string out;
  for (char c : n)
    if (std::isalnum(static_cast<unsigned char>(c))) out += c;
  return out;
}

std::vector<uint64_t> Seeds() {
  const char* env = std::getenv("KL_RANDOM_PLAY_SEEDS");
  const std::string text = env && *env ? env : "1-3";
  std::vector<uint64_t> out;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find(',', at);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(at, end - at);
    if (const size_t dash = part.find('-'); dash != std::string::npos) {
      for (uint64_t s = std::stoull(part.substr(0, dash)); s <= std::stoull(part.substr(dash + 1)); ++s) out.push_back(s);
    } else if (!part.empty()) {
      out.push_back(std::stoull(part));
    }
    at = end + 1;
  }
  return out;
}

double Seconds() {
  const char* env = std::getenv("KL_RANDOM_PLAY_SECONDS");
  return env && *env ? std::atof(env) : 5.0;
}

// Aborts the process when one frame runs longer than the limit: a frame that never ends.
class FrameWatch {
 public:
  explicit FrameWatch(double limitSeconds) : limit_(limitSeconds), thread_([this] { Watch(); }) {}
  ~FrameWatch() {
    {
      std::lock_guard<std::mutex> lock(m_);
      stop_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  void Begin(std::string what) {
    std::lock_guard<std::mutex> lock(m_);
    what_ = std::move(what);
    started_ = Clock::now();
    running_ = true;
  }
  void End() {
    std::lock_guard<std::mutex> lock(m_);
    running_ = false;
  }

 private:
  using Clock = std::chrono::steady_clock;
  void Watch() {
    std::unique_lock<std::mutex> lock(m_);
    while (!stop_) {
      cv_.wait_for(lock, std::chrono::milliseconds(500));
      if (running_ && std::chrono::duration<double>(Clock::now() - started_).count() > limit_) {
        std::fprintf(stderr, "random play: a frame never ended: %s\n", what_.c_str());
        std::fflush(stderr);
        std::abort();
      }
    }
  }
  double limit_;
  std::mutex m_;
  std::condition_variable cv_;
  bool stop_ = false, running_ = false;
  Clock::time_point started_;
  std::string what_;
  std::thread thread_;
};

// Where a child could put a finger: buttons and pointer handlers of shown canvases, and the 2D
// and 3D colliders the cameras show; the exit button is kept out of the random phase.
struct Targets {
  std::vector<Vector2> points;
  std::vector<engine::Rect> exits;  // screen rectangles of the exit buttons
};

bool OnScreen(Vector2 p) { return p.x >= 0 && p.y >= 0 && p.x < kWidth && p.y < kHeight; }

std::optional<engine::Rect> ScreenRect(const GameObject* g) {
  auto* rt = dynamic_cast<engine::RectTransform*>(g->transform());
  if (!rt) return std::nullopt;
  engine::Vector3 c[4];
  rt->GetWorldCorners(c);
  engine::Canvas* canvas = g->GetComponentInParent<engine::Canvas>(true);
  if (canvas) canvas = canvas->rootCanvas();
  if (canvas && canvas->renderMode == engine::RenderMode::WorldSpace) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return std::nullopt;
    for (auto& v : c) v = cam->WorldToScreenPoint(v);
  }
  const float x0 = std::min(c[0].x, c[2].x), y0 = std::min(c[0].y, c[2].y);
  return engine::Rect{x0, y0, std::fabs(c[2].x - c[0].x), std::fabs(c[2].y - c[0].y)};
}

Targets Gather() {
  Targets t;
  engine::Camera* cam = engine::Camera::main();
  GameObject::ForEachObject(false, [&](GameObject* g) {
    if (g->GetComponent<app::game_shell::ExitButton>()) {
      if (auto r = ScreenRect(g)) t.exits.push_back(*r);
      return;
    }
    bool pointer = false;
    for (engine::Component* c : g->GetComponents<engine::Component>()) {
      if (auto* s = dynamic_cast<engine::Selectable*>(c)) {
        pointer = pointer || s->IsInteractable();
      } else if (dynamic_cast<engine::IPointerDownHandler*>(c) || dynamic_cast<engine::IPointerClickHandler*>(c) ||
                 dynamic_cast<engine::IBeginDragHandler*>(c)) {
        pointer = true;
      } else if (cam && (dynamic_cast<engine::Collider2D*>(c) ||
                         (dynamic_cast<engine::Collider*>(c) && !static_cast<engine::Collider*>(c)->isTrigger))) {
        const engine::Vector3 s = cam->WorldToScreenPoint(g->transform()->position());
        if (s.z > 0 && OnScreen({s.x, s.y})) t.points.push_back({s.x, s.y});
      }
    }
    if (pointer)
      if (auto r = ScreenRect(g)) {
        const Vector2 centre{r->x + r->width / 2, r->y + r->height / 2};
        if (OnScreen(centre)) t.points.push_back(centre);
      }
  });
  return t;
}

// Lines the app writes at the error level by design, not for a fault.
bool Expected(const std::string& line) {
  static const char* const kByDesign[] = {
      "Старт талк изменился",  // the outfit views' first frame, as their owners wrote it
  };
  for (const char* t : kByDesign)
    if (line == t) return true;
  return false;
}

class RandomPlayBase : public ::testing::Test {
 protected:
  void SetUp() override {
    appData_.emplace("random_play");
    engine::Screen::SetResolution(kWidth, kHeight);
    backend = e2e::StartRoadSession();
  }
  void TearDown() override {
    backend.reset();
    kl::test::ClearClientState();
    engine::Screen::Reset();
    appData_.reset();
  }

  // One frame, with the network's answers in before it so a seed plays the same every time.
  void Frame() {
    auto& http = engine::HttpClient::Shared();
    for (int i = 0; i < 40 && http.ActiveCount() > 0; ++i) {
      http.WaitForActivity(5);
      http.Poll();
    }
    watch_->Begin(where_ + " frame " + std::to_string(frame_));
    host.Step();
    watch_->End();
    ++frame_;
    if (LessonStatistic::HasStart) runs_.insert(LessonStatistic::RunId());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  bool PumpUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) Frame();
    return done();
  }
  static std::string ActiveScene() {
    auto* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : std::string();
  }
  static bool Loading() {
    return static_cast<bool>(core::shell::LoadingScreen::loadingSceneOperation) &&
           !core::shell::LoadingScreen::loadingSceneOperation->isDone;
  }

  void Touch(std::vector<engine::TouchPoint> fingers) { engine::InputFeed::SetTouches(fingers); }
  void Tap(Vector2 p, int hold) {
    Touch({{0, p}});
    Frames(hold);
    Touch({});
    Frame();
  }

  Vector2 Pick(std::mt19937_64& rng, const Targets& t) {
    for (int tries = 0; tries < 8; ++tries) {
      Vector2 p;
      if (!t.points.empty() && rng() % 10 < 7) {
        p = t.points[rng() % t.points.size()];
        p += Vector2(static_cast<float>(rng() % 21) - 10, static_cast<float>(rng() % 21) - 10);
      } else {
        p = {static_cast<float>(rng() % kWidth), static_cast<float>(rng() % kHeight)};
      }
      bool onExit = false;
      for (const auto& r : t.exits) onExit = onExit || r.Contains(p);
      if (!onExit) return p;
    }
    return {kWidth / 2.0f, kHeight / 2.0f};
  }

  // What changes when a level, a stage or a scene does: taps are aimed at those moments.
  std::string Moment() const {
    auto* stage = frameworks::stages::MiniGameStage::Current().get();
    return ActiveScene() + "|" + std::to_string(reinterpret_cast<uintptr_t>(stage)) + "|" +
           std::to_string(LessonStatistic::Score) + "|" + std::to_string(LessonStatistic::RunId()) + "|" +
           std::to_string(Loading());
  }

  void RandomPhase(const Play& p, uint64_t seed, double seconds) {
    std::mt19937_64 rng(seed * 7919 + std::hash<std::string>()(PlayName(p)));
    const int frames = static_cast<int>(seconds * 60);
    const int until = frame_ + frames;
    std::string moment = Moment();
    int burst = 0;  // frames left of taps aimed at a change
    while (frame_ < until) {
      const Targets t = Gather();
      if (const std::string now = Moment(); now != moment) {
        moment = now;
        burst = 20;
      }
      if (burst > 0) {
        const int n = 1 + static_cast<int>(rng() % 3);
        burst -= n + 1;
        Tap(Pick(rng, t), n);
        continue;
      }
      const int kind = static_cast<int>(rng() % 100);
      if (kind < 35) {
        Tap(Pick(rng, t), 1 + static_cast<int>(rng() % 3));
        Frames(static_cast<int>(rng() % 6));
      } else if (kind < 45) {  // a double tap
        const Vector2 p = Pick(rng, t);
        Tap(p, 1);
        Frames(static_cast<int>(rng() % 3));
        Tap(p, 1);
      } else if (kind < 55) {  // a burst of taps here and there
        for (int i = 3 + static_cast<int>(rng() % 4); i > 0; --i) Tap(Pick(rng, t), 1);
      } else if (kind < 75) {  // a drag
        const Vector2 from = Pick(rng, t), to = Pick(rng, t);
        const int steps = 3 + static_cast<int>(rng() % 12);
        for (int i = 0; i <= steps; ++i) {
          const float f = static_cast<float>(i) / static_cast<float>(steps);
          Touch({{0, from + (to - from) * f}});
          Frame();
        }
        Touch({});
        Frame();
      } else if (kind < 83) {  // two fingers, now and then lifted one at a time
        const Vector2 a = Pick(rng, t), b = Pick(rng, t);
        const int hold = 1 + static_cast<int>(rng() % 6);
        for (int i = 0; i < hold; ++i) {
          Touch({{0, a}, {1, b + Vector2(static_cast<float>(i * 4), 0)}});
          Frame();
        }
        if (rng() % 2) {
          Touch({{1, b}});
          Frame();
        }
        Touch({});
        Frame();
      } else {
        Frames(5 + static_cast<int>(rng() % 35));
      }
    }
    Touch({});
    Frame();
  }

  // From the launcher: the lesson or scene of the run.
  void Open(const Play& p, engine::Ref<app::launcher::LessonData>& lesson) {
    if (p.lesson && lesson) {
      app::launcher::LauncherV2::StartLesson(lesson.get());
    } else if (p.scene != kLauncher) {
      core::shell::LoadingScreen::SwitchtoScene(p.scene);
    }
  }

  // Back to the launcher by the way a child has: the exit button of a lesson.
  void Leave(const Play& p, const std::string& where) {
    PumpUntil([this] { return !Loading(); }, 600);
    Frames(2);
    const std::string scene = ActiveScene();
    if (scene == kLauncher) return;
    app::game_shell::ExitButton* exit = nullptr;
    if (auto* s = engine::SceneManager::GetActiveScene())
      for (GameObject* root : s->GetRootGameObjects())
        if (auto* e = root->GetComponentInChildren<app::game_shell::ExitButton>(); e && !exit) exit = e;
    const bool lessonScene = p.lesson && (scene == p.scene || scene == "MiniGame Bootstrap");
    if (!exit || !exit->gameObject()->activeInHierarchy()) {
      EXPECT_FALSE(lessonScene) << where << ": " << scene << " shows no exit button";
      core::shell::LoadingScreen::SwitchtoScene(kLauncher);
    } else {
      auto r = ScreenRect(exit->gameObject());
      ASSERT_TRUE(r.has_value());
      Tap({r->x + r->width / 2, r->y + r->height / 2}, 1);
    }
    const bool back = PumpUntil([] { return ActiveScene() == kLauncher; }, 900);
    EXPECT_TRUE(back || !lessonScene) << where << ": the exit of " << scene << " did not bring the launcher back";
    if (!back) {
      engine::SceneManager::LoadSceneAsync(kLauncher);
      PumpUntil([] { return ActiveScene() == kLauncher; }, 300);
    }
  }

 public:
  // The whole run of one play for the given seeds; used by the sweep and the regression table.
  void Run(const Play& p, const std::vector<uint64_t>& seeds, double seconds) {
    FrameWatch watch(std::getenv("KL_RANDOM_PLAY_FRAME_LIMIT") ? std::atof(std::getenv("KL_RANDOM_PLAY_FRAME_LIMIT")) : 120);
    watch_ = &watch;
    engine::LogCapture log;
    const int player = kl::test::SignInLessonPlayer(host, *backend, "random_player", 0);
    ASSERT_GT(player, 0);
    engine::PlayerPrefs::SetString(app::start_gate::AuthorizationUI::TermsAcceptedKey, "True");
    engine::PlayerPrefs::SetInt("First", 1);  // the town's first-visit tutorial is played elsewhere
    engine::Ref<app::launcher::LessonData> lesson;
    if (!p.lessonPath.empty()) {
      lesson = engine::Resources::Load<app::launcher::LessonData>(p.lessonPath);
      ASSERT_TRUE(lesson) << "no lesson " << p.lessonPath;
    }
    where_ = "opening the launcher";
    engine::SceneManager::LoadSceneAsync(kLauncher);
    ASSERT_TRUE(PumpUntil([] { return ActiveScene() == kLauncher; }, 600));
    Frames(30);
    for (uint64_t seed : seeds) {
      where_ = PlayName(p) + " seed " + std::to_string(seed);
      SCOPED_TRACE(where_);
      engine::Random::InitState(seed);
      runs_.clear();
      const size_t before = backend->Statistics(player).size();
      Open(p, lesson);
      if (p.scene != kLauncher)
        EXPECT_TRUE(PumpUntil([&p] { return ActiveScene() == p.scene; }, 900)) << p.scene << " did not open";
      const int first = frame_;
      RandomPhase(p, seed, seconds);
      engine::Log::Infof("random play: {} played {} frames, now in {}; leaving", where_, frame_ - first, ActiveScene());
      Leave(p, where_);
      Frames(30);  // anything the exit sent has had its answer
      const size_t posts = backend->Statistics(player).size() - before;
      EXPECT_LE(posts, std::max<size_t>(runs_.size(), 1)) << where_ << ": " << posts << " statistics for "
                                                          << runs_.size() << " runs";
      std::vector<std::string> errors;
      for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error && !Expected(line.text)) errors.push_back(line.text);
      EXPECT_TRUE(errors.empty()) << where_ << ": errors logged:\n" << ::testing::PrintToString(errors);
      log.Clear();
      if (::testing::Test::HasFailure()) break;
    }
    watch_ = nullptr;
  }

  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  std::unique_ptr<test_backend::Server> backend;

 private:
  std::optional<kl::test::TempAppData> appData_;
  FrameWatch* watch_ = nullptr;
  std::string where_;
  int frame_ = 0;
  std::set<uint64_t> runs_;
};

class RandomPlay : public RandomPlayBase, public ::testing::WithParamInterface<Play> {};

TEST_P(RandomPlay, PlaysWithoutFault) { Run(GetParam(), Seeds(), Seconds()); }

INSTANTIATE_TEST_SUITE_P(Every, RandomPlay, ::testing::ValuesIn(Plays()),
                         [](const ::testing::TestParamInfo<Play>& info) { return PlayName(info.param); });

// Faults random play found, each played again with the seed that showed it.
struct Regression {
  const char* play;  // as the sweep names it
  uint64_t seed;
  double seconds;
  const char* fault;
};
void PrintTo(const Regression& r, std::ostream* os) { *os << r.play << " seed " << r.seed; }

const Regression kRegressions[] = {
    {"GameSelectionMenu", 1, 3, "a sprite's colour fade ran on after the sprite went with its scene"},
    {"QuestionPaintLesson", 6, 3, "a scale effect ran on after its object went with its scene"},
};

class RandomPlayRegression : public RandomPlayBase, public ::testing::WithParamInterface<Regression> {};

TEST_P(RandomPlayRegression, PlaysWithoutFault) {
  const Regression& r = GetParam();
  const std::vector<Play> plays = Plays();
  auto it = std::find_if(plays.begin(), plays.end(), [&r](const Play& p) { return PlayName(p) == r.play; });
  ASSERT_NE(it, plays.end()) << "no play " << r.play;
  Run(*it, {r.seed}, r.seconds);
}

INSTANTIATE_TEST_SUITE_P(Found, RandomPlayRegression, ::testing::ValuesIn(kRegressions),
                         [](const ::testing::TestParamInfo<Regression>& info) {
                           return std::string(info.param.play) + "Seed" + std::to_string(info.param.seed);
                         });

}  // namespace
