#pragma once
// The process-wide store of the media library: one cache per kind and the picture caches.
// Nothing is persisted; a fresh engine (Runtime::Reset) starts with an empty store.
#include "core/media_store/cached_sprites.h"
#include "core/media_store/media_views.h"
#include "core/media_store/stored_model.h"
#include "engine/async/cancellation.h"
#include "engine/async/task.h"

namespace core::media_store {

class sngStoreModels {
 public:
  using CachedSprites = core::media_store::CachedSprites;

  static inline StoredModel<AudioBookView> AudioBooks;
  static inline StoredModel<SongView> Songs;
  static inline StoredModel<FilmView> Films;
  static inline StoredModel<SerialView> Serials;

  // Callers read Count and AvailablePages of the kind afterwards.
  static engine::Task<void> CountAudioBooks(engine::CancellationToken token, int size);
  static engine::Task<void> CountSongs(engine::CancellationToken token, int size);
  static engine::Task<void> CountFilms(engine::CancellationToken token, int size);
  static engine::Task<void> CountSerials(engine::CancellationToken token, int size);
  // Callers read Views of the kind afterwards.
  static engine::Task<void> GetAudioBooks(engine::CancellationToken token, int page);
  static engine::Task<void> GetSongs(engine::CancellationToken token, int page);
  static engine::Task<void> GetFilms(engine::CancellationToken token, int page);
  static engine::Task<void> GetSerials(engine::CancellationToken token, int page);

  // Empties the four kinds and both picture tables.
  static void Reset();
  // Registers the reset with the engine once; every operation calls it.
  static void EnsureResetHook();
};

}  // namespace core::media_store
