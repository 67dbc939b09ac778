// The media library's costs: a 720p film frame decoded (and, in the desktop host, uploaded and
// drawn while the film plays), and a frame of the film list scrolled over 500 cards.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/media_library/sng_content_loader.h"
#include "core/media_store/sng_store_models.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/desktop/desktop_host.h"
#include "engine/host/headless_host.h"
#include "engine/media/media_decoder.h"
#include "engine/net/http_client.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/video/video_player.h"

using namespace engine;

namespace {

const std::string kMedia = std::string(KL_SOURCE_DIR) + "/content/backend/media/";

void BM_Decode720pFrame(benchmark::State& state) {
  std::string error;
  auto d = MediaDecoder::Open(kMedia + "film-sea.mp4", error);
  if (!d) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<uint8_t> rgba;
  int64_t f = 0;
  for (auto _ : state) {
    if (!d->ReadFrame(f, rgba)) {
      state.SkipWithError("no frame");
      return;
    }
    f = (f + 1) % d->info().frameCount;  // the wrap costs a seek back, as a looping film does
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Decode720pFrame)->Unit(benchmark::kMillisecond);

// A 30 fps 1280x720 film looping full screen at 60 frames a second: every other frame decodes
// a picture and uploads it; each frame draws it.
void BM_DesktopPlaying720pFilm(benchmark::State& state) {
  HeadlessHost engineHost;
  DesktopHost host;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  DesktopOptions o;
  o.hidden = true;
  o.vsync = false;
  if (!host.Open(o)) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* screen = GameObject::Create("Screen");
  screen->SetParent(canvas, false);
  screen->SetActive(false);
  auto* image = screen->AddComponent<Image>();
  auto* player = screen->AddComponent<VideoPlayer>();
  player->url = "file://" + kMedia + "film-sea.mp4";
  player->isLooping = true;
  player->targetImage = image;
  screen->SetActive(true);
  for (int i = 0; i < 3 && !player->isPlaying(); ++i) host.RunFrame(1.0 / 60);
  if (!player->texture()) {
    state.SkipWithError("the film did not open");
    return;
  }
  for (auto _ : state) {
    host.RunFrame(1.0 / 60);
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  host.Close();
}
BENCHMARK(BM_DesktopPlaying720pFilm)->Unit(benchmark::kMillisecond);

// The film list of 500 items (pages already in the store, covers read from files), scrolled a
// little every frame after one pass over the whole list has brought every picture.
void BM_ListScrolledOver500Items(benchmark::State& state) {
  HeadlessHost host(std::string(KL_SOURCE_DIR) + "/content");
  using core::media_store::FilmView;
  auto& films = core::media_store::sngStoreModels::Films;
  core::media_store::sngStoreModels::EnsureResetHook();
  films._counted = true;
  films.Count = 500;
  films._pageSize = 25;
  films.AvailablePages = std::vector<bool>(20, true);
  films.Views.emplace();
  for (int i = 0; i < 500; ++i) {
    FilmView v;
    v.id = "film-" + std::to_string(i);
    v.title = "Film " + std::to_string(i);
    v.cover = "file://" + std::string(KL_SOURCE_DIR) + "/content/backend/covers/film-" + std::to_string(i % 3 + 1) + ".png";
    (*films.Views)[i / 25 + 1].Add(v.id, v);
  }
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  GameObject* list = Instantiate(Resources::Load<GameObject>("Media/Films"), canvas);
  auto pump = [&host](int frames) {
    for (int i = 0; i < frames; ++i) {
      HttpClient::Shared().Poll();
      host.Step();
    }
  };
  pump(3);
  auto* loader = list ? list->GetComponent<app::media_library::sngContentLoader>() : nullptr;
  if (!loader || !loader->Scrollbar || loader->content->Obs.size() != 500) {
    state.SkipWithError("the list was not built");
    return;
  }
  Scrollbar* bar = loader->Scrollbar.get();
  for (float v = 0; v <= 1.0f; v += 0.01f) {
    bar->setValue(v);
    pump(6);
  }
  const bool scrolling = state.range(0) != 0;
  float v = 1, step = -0.002f;
  for (auto _ : state) {
    if (scrolling) {
      v += step;
      if (v <= 0 || v >= 1) step = -step;
      bar->setValue(v);
    }
    host.Step();
  }
}
// 1: scrolled every frame; 0: the same list standing still, for what the scroll itself adds.
BENCHMARK(BM_ListScrolledOver500Items)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
