#pragma once
// The launcher on the real content with a local backend serving a catalogue written by the
// test (its covers and media are the shipped ones), and helpers to reach the open media list.
#include <filesystem>
#include <fstream>
#include <string>

#include "app/media_library/audio_content.h"
#include "app/media_library/serial_content_controller.h"
#include "app/media_library/sng_content_loader.h"
#include "app/media_library/video_content.h"
#include "app/media_library/video_content_controller.h"
#include "app/media_library/video_controller.h"
#include "core/media_store/sng_store_models.h"
#include "engine/video/video_player.h"
#include "tests/app/launcher/launcher_fixture.h"

namespace app::media_library::test {

using app::launcher::test::LauncherFixture;

class MediaFixture : public LauncherFixture {
 protected:
  // Restarts the backend on `media` ({"film": [...], ...}); covers and bodies are the shipped ones.
  void Serve(const nlohmann::json& media) {
    const auto dir = engine::AppData::Folder() / "seed";
    std::filesystem::create_directories(dir);
    const auto shipped = std::filesystem::path(KL_SOURCE_DIR) / "content" / "backend";
    std::filesystem::copy(shipped / "covers", dir / "covers", std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy(shipped / "media", dir / "media", std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::ofstream(dir / "seed.json") << nlohmann::json{{"media", media}}.dump();
    backend.reset();
    test_backend::ServerOptions o;
    o.passwordIterations = 1000;
    o.seedPath = (dir / "seed.json").string();
    backend = std::make_unique<test_backend::Server>(o);
    backend->Start(0);
    kl::test::PointAppAt(backend->BaseUrl());
  }
  static nlohmann::json Films(int n) {
    nlohmann::json out = nlohmann::json::array();
    for (int i = 1; i <= n; ++i)
      out.push_back({{"id", "f" + std::to_string(i)}, {"title", "Film " + std::to_string(i)},
                     {"cover", "{base}covers/film-" + std::to_string((i - 1) % 3 + 1) + ".png"},
                     {"videoFile", "{base}media/film-sea.mp4"}});
    return out;
  }

  // Class 2's media tile with this caption; waits for the list's count.
  void OpenList(const std::string& caption, size_t cards) {
    GiveProfile(false);
    ASSERT_TRUE(OpenScene("Launcher2020"));
    Click(engine::GameObject::Find("Launcher Canvas/Launcher/Main Screen/Up Menu/Grade 2"));
    Click(CategoryTile(caption));
    ASSERT_TRUE(PumpUntil([] { return List() && List()->owner->started(); }));
    // Built and its first update over: the loader runs nothing more.
    ASSERT_TRUE(PumpUntil([] { return List()->owner->RunningRoutineCount() == 0; }));
    ASSERT_EQ(List()->Obs.size(), cards);
    Settle();
  }
  // Until the running update and the picture downloads are over.
  void Settle() {
    PumpUntil([] { return List() && !List()->InLoad && !core::media_store::CachedSprites::Loading(); });
    host.Step(3);
    PumpUntil([] { return !core::media_store::CachedSprites::Loading(); });
  }
  static Content* List() {
    auto* l = sngContentLoader::Instance().get();
    return l && l->content ? l->content.get() : nullptr;
  }
  static sngContentPrefabController* Card(size_t i) { return List()->Obs[i].get(); }
  static bool Pictured(size_t i) { return Card(i)->Cover && Card(i)->Cover->sprite; }
  // The cards that have their picture, as [first, last] ranges.
  static std::vector<std::pair<int, int>> PicturedRanges() {
    std::vector<std::pair<int, int>> out;
    for (size_t i = 0; i < List()->Obs.size(); ++i) {
      if (!Pictured(i)) continue;
      if (!out.empty() && out.back().second == int(i) - 1) out.back().second = int(i);
      else out.push_back({int(i), int(i)});
    }
    return out;
  }
  static int Filled() {
    int n = 0;
    for (size_t i = 0; i < List()->Obs.size(); ++i) n += Card(i)->_hasId;
    return n;
  }
};

}  // namespace app::media_library::test
