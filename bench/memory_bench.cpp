// What a window holds in memory: the launcher in a 1280x720 window on the software renderer, then
// lessons of the catalogue opened from it one after the other, each played a little and left
// for the launcher again. `rss_first_mb` is the resident memory at the launcher's first picture,
// `rss_after_mb` after the last lesson, back at the launcher. KL_MEMORY_BENCH_LESSONS is the
// number of lessons (25 by default; the suite's single run opens two).
// KL_MEMORY_BENCH_SMAPS names a file that gets /proc/self/smaps after the lessons.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/launcher/launcher_v2.h"
#include "app/launcher/lesson_data.h"
#include "core/shell/loading_screen.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/desktop/desktop_host.h"
#include "engine/host/headless_host.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_prefs.h"

namespace {

namespace fs = std::filesystem;

double RssMb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

// Resident memory by kind of mapping (/proc/self/smaps): the program's own file, shared
// libraries, the allocator's heap (small blocks), anonymous mappings (large blocks: pictures,
// sounds, the software GL driver's textures and frame buffers, thread stacks) and other files
// and devices (memfd buffers, /dev/dri).
struct Held {
  double program = 0, libraries = 0, heap = 0, anonymous = 0, other = 0;
};
Held HeldMb() {
  Held h;
  std::ifstream in("/proc/self/smaps");
  std::string line, name;
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string first;
    fields >> first;
    if (first.empty()) continue;
    if (first.back() != ':') {  // a mapping's head: "start-end perms offset dev inode path"
      std::string perms, offset, dev, inode;
      fields >> perms >> offset >> dev >> inode;
      name.clear();
      std::getline(fields >> std::ws, name);
      continue;
    }
    if (line.rfind("Rss:", 0) != 0) continue;
    const double mb = std::atof(line.c_str() + 4) / 1024.0;
    if (name == self)
      h.program += mb;
    else if (name.find(".so") != std::string::npos)
      h.libraries += mb;
    else if (name == "[heap]")
      h.heap += mb;
    else if (name.empty() || name[0] == '[')
      h.anonymous += mb;
    else
      h.other += mb;
  }
  return h;
}

std::string ActiveScene() {
  auto* s = engine::SceneManager::GetActiveScene();
  return s ? s->name() : std::string();
}

bool Loading() {
  const auto& op = core::shell::LoadingScreen::loadingSceneOperation;
  return op && !op->isDone;
}

// The catalogue's lessons in path order.
std::vector<std::string> Lessons() {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(fs::path(KL_SOURCE_DIR) / "content/Resources/Catalogue/Lessons")) {
    const std::string f = e.path().filename().string();
    const std::string ext = ".asset.json";
    if (f.size() > ext.size() && f.substr(f.size() - ext.size()) == ext)
      out.push_back("Catalogue/Lessons/" + f.substr(0, f.size() - ext.size()));
  }
  std::sort(out.begin(), out.end());
  return out;
}

void BM_WindowMemoryOverLessons(benchmark::State& state) {
  // The allocator's settings of the app's main.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
  engine::HeadlessHost engineHost(KL_SOURCE_DIR "/content");
  engine::DesktopHost host;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::DesktopOptions o;
  o.hidden = true;
  o.vsync = false;
  if (!host.Open(o)) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  engine::PlayerPrefs::SetString("TermsOfUseAccepted", "True");
  engine::PlayerPrefs::SetInt("First", 1);
  // Stepped every frame, drawn one in eight and at the end of each stay, as the desktop roads do.
  auto frames = [&host](int n) {
    for (int i = 0; i < n; ++i) host.RunFrame(1.0 / 60, i % 8 == 7 || i == n - 1);
  };
  auto until = [&host](const auto& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) host.RunFrame(1.0 / 60, i % 8 == 7);
    return done();
  };
  const std::string launcher(core::shell::LoadingScreen::launcher2DScene);
  engine::SceneManager::LoadSceneAsync(launcher);
  if (!until([&] { return ActiveScene() == launcher; }, 600)) {
    state.SkipWithError("the launcher did not load");
    return;
  }
  frames(60);
  const double first = RssMb();
  const Held heldFirst = HeldMb();
  const double inUseFirst = static_cast<double>(mallinfo2().uordblks) / (1024 * 1024);
  const std::vector<std::string> lessons = Lessons();
  const char* asked = std::getenv("KL_MEMORY_BENCH_LESSONS");
  const size_t count = std::min(lessons.size(), static_cast<size_t>(asked && *asked ? std::atoi(asked) : 25));
  size_t opened = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < count; ++i) {
      auto* lesson = engine::Resources::Load<app::launcher::LessonData>(lessons[i]);
      if (!lesson) continue;
      app::launcher::LauncherV2::StartLesson(lesson);
      lesson = nullptr;
      until([&] { return ActiveScene() != launcher && !Loading(); }, 900);
      frames(120);
      if (ActiveScene() != launcher) ++opened;
      core::shell::LoadingScreen::SwitchtoScene(launcher);
      until([&] { return ActiveScene() == launcher && !Loading(); }, 900);
      frames(30);
    }
  }
  frames(60);
  state.counters["rss_first_mb"] = first;
  state.counters["rss_after_mb"] = RssMb();
  const Held held = HeldMb();
  state.counters["after_program_mb"] = held.program;
  state.counters["after_libraries_mb"] = held.libraries;
  state.counters["first_heap_mb"] = heldFirst.heap;
  state.counters["first_anonymous_mb"] = heldFirst.anonymous;
  state.counters["after_heap_mb"] = held.heap;
  // What the allocator's small blocks hold in use, against the heap's resident pages.
  state.counters["first_heap_in_use_mb"] = inUseFirst;
  state.counters["after_heap_in_use_mb"] = static_cast<double>(mallinfo2().uordblks) / (1024 * 1024);
  state.counters["after_anonymous_mb"] = held.anonymous;
  state.counters["after_other_mb"] = held.other;
  state.counters["lessons"] = static_cast<double>(opened);
  // KL_MEMORY_BENCH_SMAPS=<file> keeps the mappings after the lessons for a closer look.
  if (const char* keep = std::getenv("KL_MEMORY_BENCH_SMAPS"); keep && *keep) {
    std::ifstream in("/proc/self/smaps");
    std::ofstream(keep) << in.rdbuf();
  }
  host.Close();
}
BENCHMARK(BM_WindowMemoryOverLessons)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
