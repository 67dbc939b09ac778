// Frames per second of the desktop host's renderer (offscreen, Mesa llvmpipe): a 2D scene of
// 2,000 sprites and 200 UI elements, and a 3D scene of 500 lit meshes, at 1280x720, each with
// one thing moving; and the 2D scene standing still, its picture kept or drawn every frame.
// `cpu_ms` is the process's CPU time a frame over all threads, the renderer's included.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/desktop/desktop_host.h"
#include "engine/host/headless_host.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

std::unique_ptr<Texture2D> Solid(uint8_t r, uint8_t g, uint8_t b) {
  auto t = std::make_unique<Texture2D>();
  t->width = t->height = 16;
  for (int i = 0; i < 256; ++i) t->pixels.insert(t->pixels.end(), {r, g, b, 255});
  return t;
}

Camera* MakeCamera(bool ortho, Vector3 pos) {
  GameObject* g = GameObject::Create("Main Camera");
  g->setTag("MainCamera");
  g->transform()->setPosition(pos);
  auto* c = g->AddComponent<Camera>();
  c->orthographic = ortho;
  return c;
}

bool OpenHost(DesktopHost& host) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  DesktopOptions o;
  o.hidden = true;
  o.vsync = false;
  return host.Open(o);
}

double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// `change` runs before each frame (one thing moving, or nothing).
void Measure(benchmark::State& state, DesktopHost& host, const std::function<void(int)>& change) {
  host.RunFrame(1.0 / 60);  // first frame uploads textures and meshes
  host.RunFrame(1.0 / 60);
  const uint64_t kept0 = host.framesKept();
  const uint64_t copied0 = host.pixelsCopiedToWindow();
  const double cpu0 = ProcessCpuSeconds();
  int frame = 0;
  for (auto _ : state) {
    change(frame++);
    host.RunFrame(1.0 / 60);
    glFinish();  // count the GPU's work, not just its queueing
  }
  const double frames = double(std::max<int64_t>(state.iterations(), 1));
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cpu_ms"] = (ProcessCpuSeconds() - cpu0) * 1000 / frames;
  state.counters["kept"] = double(host.framesKept() - kept0) / frames;
  // The share of the window's pixels copied to it a frame.
  state.counters["copied"] = double(host.pixelsCopiedToWindow() - copied0) / (1280.0 * 720.0 * frames);
}

// A sprite that walks to and fro: every frame differs from the last.
std::function<void(int)> Walk(Transform* t) {
  return [t](int frame) { t->setPosition({float(frame % 60) * 0.1f - 3, 0, 0}); };
}

// The 2D scene; the returned transform is one of its sprites.
Transform* Make2DScene(std::vector<std::unique_ptr<Texture2D>>& textures) {
  for (int i = 0; i < 4; ++i) textures.push_back(Solid(uint8_t(60 * i), 120, uint8_t(255 - 60 * i)));
  std::vector<Sprite*> sprites;
  for (auto& t : textures) sprites.push_back(Sprite::Create(t.get(), {0, 0, 16, 16}, {0.5f, 0.5f}, 16));
  MakeCamera(true, {0, 0, -10});
  Transform* first = nullptr;
  for (int i = 0; i < 2000; ++i) {
    GameObject* g = GameObject::Create("s");
    g->transform()->setPosition({float(i % 50) * 0.35f - 8.5f, float(i / 50) * 0.24f - 4.7f, 0});
    g->transform()->setLocalScale({0.4f, 0.4f, 1});
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = sprites[size_t(i % 4)];
    r->sortingOrder = i % 3;
    if (!first) first = g->transform();
  }
  GameObject* canvas = GameObject::Attach(GameObject::CreateDetached("Canvas", true), nullptr);
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 200; ++i) {
    GameObject* g = GameObject::Attach(GameObject::CreateDetached("ui", true), canvas);
    auto* rt = dynamic_cast<RectTransform*>(g->transform());
    rt->sizeDelta = {60, 24};
    rt->anchoredPosition = {float(i % 20) * 62 - 600, float(i / 20) * 60 - 300};
    if (i % 4 == 0) {
      auto* t = g->AddComponent<Text>();
      t->setText("Урок " + std::to_string(i));
      t->fontSize = 16;
    } else {
      auto* img = g->AddComponent<engine::Image>();
      img->sprite = sprites[size_t(i % 4)];
      img->color = {1, 1, 1, 0.8f};
    }
  }
  return first;
}

void BM_Desktop2D_2000Sprites_200Ui(benchmark::State& state) {
  HeadlessHost engineHost;
  DesktopHost host;
  if (!OpenHost(host)) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  std::vector<std::unique_ptr<Texture2D>> textures;
  Transform* moving = Make2DScene(textures);
  Measure(state, host, Walk(moving));
}
BENCHMARK(BM_Desktop2D_2000Sprites_200Ui)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument 1: every frame drawn afresh, as before still pictures were kept.
void BM_DesktopStill2D(benchmark::State& state) {
  HeadlessHost engineHost;
  DesktopHost host;
  if (!OpenHost(host)) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  std::vector<std::unique_ptr<Texture2D>> textures;
  Make2DScene(textures);
  const bool always = state.range(0) != 0;
  Measure(state, host, [&host, always](int) {
    if (always) host.Invalidate();
  });
}
BENCHMARK(BM_DesktopStill2D)->Unit(benchmark::kMillisecond)->UseRealTime()->Arg(0)->Arg(1);

void BM_Desktop3D_500Meshes(benchmark::State& state) {
  HeadlessHost engineHost;
  DesktopHost host;
  if (!OpenHost(host)) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  std::vector<Vector3> v;
  for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  Mesh* cube = Mesh::Create(v, {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5});
  Camera* cam = MakeCamera(false, {0, 12, -30});
  cam->transform()->LookAt({0, 0, 0});
  Transform* moving = nullptr;
  for (int i = 0; i < 500; ++i) {
    GameObject* g = GameObject::Create("m");
    g->transform()->setPosition({float(i % 25) * 2 - 24, 0, float(i / 25) * 2 - 19});
    g->transform()->setRotation(EulerToQuaternion({0, float(i * 17 % 360), 0}));
    g->AddComponent<MeshFilter>()->mesh = cube;
    g->AddComponent<MeshRenderer>()->materialColor = {0.3f + float(i % 7) * 0.1f, 0.6f, 0.4f, 1};
    if (!moving) moving = g->transform();
  }
  Measure(state, host, Walk(moving));
}
BENCHMARK(BM_Desktop3D_500Meshes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
