/*
 * Implements the steps of the film and serial lists on top of the shared store models. Counting
 * and page loading await a store call and then read the model, from which FillPage dresses the
 * cards. The detail step finds the tapped id in the pages already loaded, copies the item, opens
 * the page and fills it through the controller found on it. The play step finds the media address
 * in the same way and ends in OpenPlayer. An id that is not in a loaded page opens nothing.
 */
#include "app/media_library/video_content.h"

#include "app/launcher/launcher_back_button_v2.h"
#include "app/launcher/launcher_v2.h"
#include "app/media_library/serial_content_controller.h"
#include "app/media_library/sng_content_loader.h"
#include "app/media_library/video_content_controller.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/video/video_player.h"

namespace app::media_library {

KL_REGISTER(Films)
KL_REGISTER(Serials)

using core::media_store::sngStoreModels;

bool IsWebAddress(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

namespace {
// The player goes over everything: under the launcher's first child, unless that child is the
// main screen, which the player hides while it plays; then under the launcher itself.
engine::GameObject* PlayerParent() {
  auto* launcher = app::launcher::LauncherV2::Instance().get();
  if (!launcher) return nullptr;
  engine::GameObject* root = launcher->gameObject();
  // A launcher without children has no first child to take, so the player goes under the launcher
  // itself.
  if (!root->children().empty()) {
    engine::GameObject* first = root->children().front().get();
    if (first != launcher->mainScreen.get()) return first;
  }
  return root;
}
}  // namespace

void VideoContent::LoadVideoPlayer(const std::string&) {
  auto* loader = sngContentLoader::Instance().get();
  // Without a current list or a player template there is nothing to create.
  if (!loader || !VideoPlayerPrefab) return;
  VideoPlayer = engine::Instantiate(VideoPlayerPrefab.get(), loader->gameObject());
}

// Returns null when the template or the current list is missing, so callers must test the result
// before looking for a controller.
engine::GameObject* VideoContent::OpenPreview() {
  auto* loader = sngContentLoader::Instance().get();
  if (!loader || !PreviewVideoPrefab) {
    engine::Log::Error("media list '" + name + "': no detail page template or list");
    return nullptr;
  }
  engine::GameObject* page = engine::Instantiate(PreviewVideoPrefab.get(), loader->gameObject());
  PreviewVideo = page;
  page->SetActive(true);
  // Lets the back button know which page is open.
  if (auto* back = app::launcher::LauncherBackButtonV2::Instance().get()) back->SetSng(page);
  return page;
}

void VideoContent::OpenPlayer(const std::string& videoFile) {
  // Checked before anything is created, so a refused address leaves no empty player on screen.
  if (!IsWebAddress(videoFile)) {
    engine::Log::Error("media list '" + name + "': not playing '" + videoFile + "': not a web address");
    return;
  }
  engine::GameObject* parent = PlayerParent();
  if (!parent || !VideoPlayerPrefab) {
    engine::Log::Error("media list '" + name + "': no player template or launcher");
    return;
  }
  engine::GameObject* player = engine::Instantiate(VideoPlayerPrefab.get(), parent);
  VideoPlayer = player;
  // The search includes inactive objects, and the address is set before the player is activated,
  // so it is in place when the player wakes.
  if (auto* video = player->GetComponentInChildren<engine::VideoPlayer>(true)) video->url = videoFile;
  else engine::Log::Error("media list '" + name + "': the player template has no video player");
  player->SetActive(true);
}

engine::Task<int> Films::PreLoad() {
  co_await sngStoreModels::CountFilms(_tokenSource.Token(), PageSize);
  // The count is read from the store model, and only after the wait.
  co_return sngStoreModels::Films.Count;
}

engine::Task<bool> Films::LoadFirstGate(int page) {
  co_await sngStoreModels::GetFilms(_tokenSource.Token(), page);
  // Gives false when the page is still not in the model after the wait, which is how a failed
  // fetch shows.
  co_return FillPage(
      sngStoreModels::Films, page, [](const core::media_store::FilmView& v) { return v.title; },
      [](const core::media_store::FilmView& v) { return v.cover; });
}

engine::Task<void> Films::LoadSecondGate(std::string id) {
  const core::media_store::FilmView* film = FindItem(sngStoreModels::Films, id);
  if (!film) co_return;
  // A copy, because filling the page is awaited and the pointer leads into the store, which may
  // change meanwhile.
  core::media_store::FilmView view = *film;
  engine::GameObject* page = OpenPreview();
  if (!page) co_return;
  if (auto* controller = page->GetComponentInChildren<VideoContentController>(true))
    co_await controller->SetContent(std::move(view));
}

engine::Task<void> Films::LoadThirdGate(std::string id, std::string) {
  // Film ids stand alone, so the parent id is ignored. The address is used at once with no wait in
  // between, so no copy is needed.
  if (const core::media_store::FilmView* film = FindItem(sngStoreModels::Films, id)) OpenPlayer(film->videoFile);
  co_return;
}

engine::Task<int> Serials::PreLoad() {
  co_await sngStoreModels::CountSerials(_tokenSource.Token(), PageSize);
  co_return sngStoreModels::Serials.Count;
}

engine::Task<bool> Serials::LoadFirstGate(int page) {
  co_await sngStoreModels::GetSerials(_tokenSource.Token(), page);
  // Same path as for films, with the poster as the card's picture.
  co_return FillPage(
      sngStoreModels::Serials, page, [](const core::media_store::SerialView& v) { return v.title; },
      [](const core::media_store::SerialView& v) { return v.poster; });
}

engine::Task<void> Serials::LoadSecondGate(std::string id) {
  const core::media_store::SerialView* serial = FindItem(sngStoreModels::Serials, id);
  if (!serial) co_return;
  // Copied for the same reason as a film; the episodes come along and become the page's cards.
  core::media_store::SerialView view = *serial;
  engine::GameObject* page = OpenPreview();
  if (!page) co_return;
  if (auto* controller = page->GetComponentInChildren<SerialContentController>(true))
    co_await controller->SetContent(std::move(view));
}

engine::Task<void> Serials::LoadThirdGate(std::string id, std::string parentid) {
  // Episodes live inside their serial, so the parent is looked up first. For id "e2" and parent
  // "s1", serial "s1" is found and its episodes are searched for "e2"; an unknown id in either
  // place plays nothing.
  const core::media_store::SerialView* serial = FindItem(sngStoreModels::Serials, parentid);
  if (!serial) co_return;
  for (const auto& episode : serial->series)
    if (episode.id == id) {
      OpenPlayer(episode.videoFile);
      // Stops at the first match, so one press opens one player.
      co_return;
    }
}

void VideoContent::Reflect(engine::Reflector<VideoContent>& r) {
  // Only the templates are reflected; the open page and player are set while running.
  r.Field("PreviewVideoPrefab", &VideoContent::PreviewVideoPrefab)
      .Field("VideoPlayerPrefab", &VideoContent::VideoPlayerPrefab);
}

}  // namespace app::media_library
