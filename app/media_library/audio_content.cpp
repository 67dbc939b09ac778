/*
 * Opens audio pages and plays their tracks for both songs and audiobooks. The templates OpenPage
 * and PlayTrack hold the shared work, and the two list classes only choose which stored model to
 * use. Control passes through gates: the first fills the cards of a page of the list, the second
 * builds the audio page for one item, the third plays one track of it. PlayTrack works on the page
 * that OpenPage stored in controller, so without an open page it does nothing.
 */
#include "app/media_library/audio_content.h"

#include "app/launcher/launcher_back_button_v2.h"
#include "app/media_library/sng_content_loader.h"
#include "app/media_library/video_content.h"
#include "app/media_library/video_content_controller.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"

namespace app::media_library {

KL_REGISTER(Songs)
KL_REGISTER(AudioBooks)

using core::media_store::sngStoreModels;

// Only the exact spelling is replaced, so "<br>" stays. The search resumes one character on, just
// past the blank: "a<br />b" is changed at 1 and searched again from 2. An empty replacement would
// make it miss a tag that directly follows another.
std::string PlainDescription(std::string text) {
  const std::string from = AudioContent::Substring;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
    text.replace(at, from.size(), AudioContent::NewSubstring);
  return text;
}

void AudioContent::LoadFirstAudio() {
  if (sngAudioContentPrefabController* first = firstAudioContent.get()) {
    // The ids are copied because the row may be destroyed before the routine runs. LoadThirdGate
    // is virtual, so the track is looked up in the model of the actual list.
    const std::string id = first->Id, parent = first->ParentId;
    Run([this, id, parent]() { return LoadThirdGate(id, parent); });
  }
}

// The id comes by value because LoadSecondGate returns this task without awaiting it, and a
// reference to its own string could dangle.
template <class TView>
engine::Task<void> AudioContent::OpenPage(const core::media_store::StoredModel<TView>& model, std::string id) {
  const TView* found = FindItem(model, id);
  if (!found) co_return;
  const TView item = *found;
  auto* loader = sngContentLoader::Instance().get();
  // The page becomes a sibling of the loader's object, so a loader without a parent leaves nowhere
  // to put it.
  engine::GameObject* parent = loader ? loader->gameObject()->parent() : nullptr;
  if (!parent || !CurrentAudioPrefab) {
    engine::Log::Error("media list '" + name + "': no audio page template or list");
    co_return;
  }
  engine::GameObject* page = engine::Instantiate(CurrentAudioPrefab.get(), parent);
  page->SetActive(true);
  AudioContentController* c = page->GetComponentInChildren<AudioContentController>(true);
  // Stored before the check, so a page without a controller clears the previous one and PlayTrack
  // then returns early.
  controller = c;
  if (!c) {
    engine::Log::Error("media list '" + name + "': the audio page has no AudioContentController");
    co_return;
  }
  SetLabel(c->author, item.author);
  SetLabel(c->name, item.name);
  SetLabel(c->description, PlainDescription(item.description));
  engine::GameObject* holder = c->audioContentHolder.get();
  if (sngAudioContentPrefabController* rowPrefab = AudioContentPrefab.get(); holder && rowPrefab) {
    for (const auto& track : item.audioFiles) {
      sngAudioContentPrefabController* row = engine::Instantiate(rowPrefab, holder);
      if (!row) continue;
      // The row keeps the item's id next to the track's, since the third gate needs both to find
      // the track again.
      row->SetContent(track.id, track.name, item.id);
      if (!firstAudioContent) firstAudioContent = row;  // rows of a closed page are gone
    }
  }
  // A track whose download failed says so on its row; a press on the row fetches it again.
  if (auto* player = c->GetComponent<AudioPlayerContentController>(); player && player->Loader && holder) {
    // The listener may be called after the page has closed, so it holds a Ref to the holder and
    // its own copies of links and ids, and does not touch this list. The queue reports only an
    // address, which is mapped back to track ids; tracks that share a link are all marked.
    engine::Ref<engine::GameObject> rows(holder);
    std::vector<std::pair<std::string, std::string>> trackOfLink;
    for (const auto& track : item.audioFiles) trackOfLink.emplace_back(track.Link, track.id);
    player->Loader->downloadFailed.AddListener([rows, trackOfLink](std::string address, std::string) {
      engine::GameObject* h = rows.get();
      if (!h) return;
      for (const auto& [link, id] : trackOfLink)
        if (link == address)
          for (auto* row : h->GetComponentsInChildren<sngAudioContentPrefabController>())
            if (row->Id == id) row->ShowDownloadFailed();
    });
  }
  if (auto* back = app::launcher::LauncherBackButtonV2::Instance().get()) back->SetSng(page);
  LoadCover(*c, c->cover, kind(), item.id, item.cover);
}

template <class TView>
void AudioContent::PlayTrack(const core::media_store::StoredModel<TView>& model, const std::string& id,
                             const std::string& parentid) {
  // The item and track pointers lead into the stored model; they stay usable because this function
  // never waits.
  const TView* item = FindItem(model, parentid);
  if (!item) return;
  const core::media_store::AudioFileView* track = nullptr;
  for (const auto& t : item->audioFiles)
    if (t.id == id) {
      track = &t;
      break;
    }
  AudioContentController* page = controller.get();
  if (!track || !page) return;
  audioFileView = *track;
  auto* player = page->GetComponent<AudioPlayerContentController>();
  if (!player) {
    engine::Log::Error("media list '" + name + "': the audio page has no AudioPlayerContentController");
    return;
  }
  SetLabel(player->name, track->name);
  if (engine::GameObject* holder = page->audioContentHolder.get())
    for (auto* row : holder->GetComponentsInChildren<sngAudioContentPrefabController>())
      if (row->Id == id) row->ActivatePlayButton();
  engine::AudioStreamPlayer* queue = player->Loader.get();
  engine::AudioStreamPlayer* audio = player->AudioPlayer.get();
  if (!queue || !audio) return;
  if (!IsWebAddress(track->Link)) {
    engine::Log::Error("media list '" + name + "': not playing '" + track->Link + "': not a web address");
    return;
  }
  // Three cases follow: a link with a clip plays at once, one still loading is left alone, and an
  // unknown or failed one is queued.
  const engine::AudioStreamPlayer::Entry* entry = queue->Find(track->Link);
  if (entry && entry->clip) {
    audio->LoadClip(entry->clip);
    audio->Play();
    return;
  }
  if (entry && !entry->failed) return;  // still downloading: it plays when it arrives
  // A failed entry gets here too, which is what makes a second press retry. The page's volume is
  // applied only on this path; a clip that is already loaded plays at the player's current volume.
  queue->Queue(track->Link, name, engine::AudioType::MPEG);
  audio->SetVolume(player->volume);
}

engine::Task<int> Songs::PreLoad() {
  // The request leaves its result in the shared model, so Count is read only after the wait.
  // Content::Init makes that many cards.
  co_await sngStoreModels::CountSongs(_tokenSource.Token(), PageSize);
  co_return sngStoreModels::Songs.Count;
}

engine::Task<bool> Songs::LoadFirstGate(int page) {
  co_await sngStoreModels::GetSongs(_tokenSource.Token(), page);
  // The result tells Content::RunUpdate whether to go on to the next page and the images.
  co_return FillPage(
      sngStoreModels::Songs, page, [](const core::media_store::SongView& v) { return v.name; },
      [](const core::media_store::SongView& v) { return v.cover; });
}

engine::Task<void> Songs::LoadSecondGate(std::string id) { return OpenPage(sngStoreModels::Songs, std::move(id)); }

engine::Task<void> Songs::LoadThirdGate(std::string id, std::string parentid) {
  PlayTrack(sngStoreModels::Songs, id, parentid);
  co_return;
}

engine::Task<int> AudioBooks::PreLoad() {
  co_await sngStoreModels::CountAudioBooks(_tokenSource.Token(), PageSize);
  co_return sngStoreModels::AudioBooks.Count;
}

engine::Task<bool> AudioBooks::LoadFirstGate(int page) {
  co_await sngStoreModels::GetAudioBooks(_tokenSource.Token(), page);
  co_return FillPage(
      sngStoreModels::AudioBooks, page, [](const core::media_store::AudioBookView& v) { return v.name; },
      [](const core::media_store::AudioBookView& v) { return v.cover; });
}

// Not a coroutine itself: the log lines are written when it is called, and the task returned is
// OpenPage's.
engine::Task<void> AudioBooks::LoadSecondGate(std::string id) {
  engine::Log::Info(core::media_store::AudioBookView::kViewTypeName);
  engine::Log::Info("book");
  return OpenPage(sngStoreModels::AudioBooks, std::move(id));
}

engine::Task<void> AudioBooks::LoadThirdGate(std::string id, std::string parentid) {
  PlayTrack(sngStoreModels::AudioBooks, id, parentid);
  co_return;
}

void AudioContent::Reflect(engine::Reflector<AudioContent>& r) {
  // The other public fields are left out because OpenPage and PlayTrack fill them at run time.
  r.Field("CurrentAudioPrefab", &AudioContent::CurrentAudioPrefab)
      .Field("AudioContentPrefab", &AudioContent::AudioContentPrefab);
}

}  // namespace app::media_library
