/*
 * Works through a list of addresses one download at a time, caches each track as a file and plays
 * it through the AudioSource on the same object. Queue, OnEnable and the end of each Download call
 * StartNext, which picks the first entry with neither a clip nor a failure. The downloading_ flag
 * keeps a second routine from starting meanwhile. Every outcome is written back into the entry,
 * and that is what moves the queue on.
 */
#include "engine/audio_stream/audio_stream_player.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <functional>
#include <system_error>

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/media/media_decoder.h"
#include "engine/net/http_client.h"
#include "engine/storage/app_data.h"

namespace engine {

KL_REGISTER(AudioStreamPlayer)

namespace {

const char* Extension(AudioType t) {
  switch (t) {
    case AudioType::MPEG: return ".mp3";
    case AudioType::WAV: return ".wav";
    case AudioType::OGGVORBIS: return ".ogg";
  }
  return ".audio";
}

bool WebAddress(const std::string& a) { return a.rfind("http://", 0) == 0 || a.rfind("https://", 0) == 0; }

// Why a reply cannot be kept as a track, or empty when it can.
std::string ReplyFault(const HttpResponse& r) {
  if (!r.IsReply()) return r.error.empty() ? std::string("no reply") : r.error;
  if (r.statusCode < 200 || r.statusCode > 299) return "HTTP status " + std::to_string(r.statusCode);
  if (r.body.empty()) return "empty reply";
  std::string_view length = r.Header("Content-Length");
  size_t expected = 0;
  // A missing Content-Length is accepted. Otherwise the header must parse and match the body: 600
  // bytes received against "1000" gives "cut short (600 of 1000 bytes)".
  if (!length.empty() &&
      (std::from_chars(length.data(), length.data() + length.size(), expected).ec != std::errc() ||
       expected != r.body.size()))
    return "cut short (" + std::to_string(r.body.size()) + " of " + std::string(length) + " bytes)";
  return {};
}

// Ownership goes to Resources. The length comes from the probe; frequency and channels keep the
// defaults of AudioClip.
Ref<AudioClip> MakeClip(const std::filesystem::path& file, double length, const std::string& name) {
  auto clip = std::make_unique<AudioClip>();
  clip->file = file.string();
  clip->length = static_cast<float>(length);
  clip->setName(name);
  return static_cast<AudioClip*>(Resources::Adopt(std::move(clip)));
}

}  // namespace

void AudioStreamPlayer::Reflect(Reflector<AudioStreamPlayer>& r) { r.Field("volume", &AudioStreamPlayer::volume); }

std::filesystem::path AudioStreamPlayer::CacheFolder() { return AppData::Folder() / "cache" / "audio"; }

void AudioStreamPlayer::Awake() { Source(); }

void AudioStreamPlayer::OnEnable() { StartNext(); }

// Routines stop with the component; an unfinished download is taken up again when it wakes.
void AudioStreamPlayer::OnDisable() { downloading_ = false; }

// Creates the AudioSource when the object has none, so the playback methods can use the result
// without a null check.
AudioSource* AudioStreamPlayer::Source() {
  auto* s = GetComponent<AudioSource>();
  if (!s) {
    s = gameObject()->AddComponent<AudioSource>();
    s->playOnAwake = false;
  }
  return s;
}

const AudioStreamPlayer::Entry* AudioStreamPlayer::Find(const std::string& address) const {
  for (const auto& e : entries_)
    if (e.address == address) return &e;
  return nullptr;
}

void AudioStreamPlayer::Queue(const std::string& address, const std::string& displayName, AudioType type) {
  // An address that is waiting, downloading or already loaded stays as it is; the new name and
  // type are ignored and nothing is replayed.
  if (Entry* e = const_cast<Entry*>(Find(address)); e && !e->failed) return;
  std::erase_if(entries_, [&](const Entry& e) { return e.address == address; });  // a failed try goes again
  entries_.push_back(Entry{address, displayName, type, nullptr, false});
  StartNext();
}

void AudioStreamPlayer::StartNext() {
  // On an inactive component the queue only grows; OnEnable starts it later.
  if (downloading_ || !gameObject() || !isActiveAndEnabled()) return;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].clip || entries_[i].failed) continue;
    // Set before the routine starts, so a Queue call made while it runs cannot start another.
    downloading_ = true;
    StartRoutine([this, i]() -> Task<void> { co_await Download(i); });
    return;
  }
}

Task<void> AudioStreamPlayer::Download(size_t index) {
  // Copied before the first co_await: while the download is suspended, Queue may add or erase
  // entries, so the index and references into entries_ can go stale. Later steps find the entry by
  // address again.
  const std::string address = entries_[index].address;
  const AudioType type = entries_[index].type;
  const std::string name = entries_[index].displayName;
  auto fail = [this, address](const std::string& why) {
    // The entry is marked before listeners run, so a listener may queue the same address again for
    // another try.
    for (auto& e : entries_)
      if (e.address == address) e.failed = true;
    Log::Errorf("AudioStreamPlayer on '{}': {} is not kept: {}", this->name(), address, why);
    Event<std::string, std::string> copy = downloadFailed;
    copy.Invoke(address, why);
  };

  std::error_code ec;
  const auto folder = CacheFolder();
  std::filesystem::create_directories(folder, ec);
  // The name depends on address and type, so one address queued with another type gets a file with
  // another extension.
  const auto final = folder / (std::to_string(std::hash<std::string>{}(address)) + Extension(type));
  std::string error;
  std::optional<double> length;
  if (std::filesystem::exists(final, ec)) {
    // A cached file is probed like a fresh one. When it passes, neither the address check nor the
    // network is used.
    length = MediaDecoder::ProbeAudio(final.string(), error);
    if (!length) std::filesystem::remove(final, ec);  // a damaged cache entry is fetched anew
  }
  if (!length) {
    if (!WebAddress(address)) {
      fail("only http and https addresses are downloaded");
    } else {
      HttpResponse reply = co_await HttpClient::Shared().Get(address);
      // The body goes to a side file first and gets its final name only after the probe accepts
      // it, so a write that is interrupted never looks like a finished cache entry.
      auto part = final;
      part += ".part";
      if (std::string why = ReplyFault(reply); !why.empty()) {
        fail(why);
      } else {
        std::ofstream(part, std::ios::binary | std::ios::trunc).write(reply.body.data(),
                                                                      static_cast<std::streamsize>(reply.body.size()));
        length = MediaDecoder::ProbeAudio(part.string(), error);
        if (!length) {
          fail("not playable sound: " + error);
        } else {
          std::filesystem::rename(part, final, ec);
          if (ec) {
            // Without a length the block below is skipped, so a track that could not be stored is
            // not played.
            length.reset();
            fail("cannot store it in the cache: " + ec.message());
          }
        }
      }
      // Clears the side file after a failure; after a successful rename there is nothing left
      // under that name.
      std::filesystem::remove(part, ec);
    }
  }
  // Must be cleared before StartNext below, which returns at once while it is set.
  downloading_ = false;
  if (length) {
    Ref<AudioClip> clip = MakeClip(final, *length, name);
    for (auto& e : entries_)
      if (e.address == address) e.clip = clip;
    LoadClip(clip);
    // Clamps a volume that was written straight to the public field, for example 1.5 to 1.
    SetVolume(volume);
    Play();
  }
  StartNext();
}

void AudioStreamPlayer::LoadClip(const Ref<AudioClip>& clip) {
  AudioSource* s = Source();
  s->Stop();
  s->clip = clip;
}

void AudioStreamPlayer::Play() {
  AudioSource* s = Source();
  // The field may have changed without SetVolume, so it is handed to the source again at each
  // start.
  s->volume = volume;
  if (s->clip) s->Play();
}

void AudioStreamPlayer::Pause() { Source()->Pause(); }
void AudioStreamPlayer::Stop() { Source()->Stop(); }

void AudioStreamPlayer::SetVolume(float v) {
  volume = std::clamp(v, 0.0f, 1.0f);
  Source()->volume = volume;
}

bool AudioStreamPlayer::isPlaying() const {
  // Looks the source up instead of calling Source(), so that asking never adds a component.
  auto* s = GetComponent<AudioSource>();
  return s && s->isPlaying();
}

Ref<AudioClip> AudioStreamPlayer::currentClip() const {
  auto* s = GetComponent<AudioSource>();
  return s ? s->clip : Ref<AudioClip>();
}

bool AudioStreamPlayer::HasLoadedClip() const {
  // Entries get a clip only from a finished download; one handed to LoadClip from outside does not
  // count.
  return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return static_cast<bool>(e.clip); });
}

}  // namespace engine
