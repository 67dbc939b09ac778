/*
 * Forwards each count or page request to the cache of its media kind, after making sure the
 * engine's reset also empties this store. A kind's count has to finish before its pages are asked
 * for, because Parse returns at once while AvailablePages is unset. The tasks carry no result; it
 * is left in the StoredModel.
 */
#include "core/media_store/sng_store_models.h"

#include "engine/core/runtime.h"

namespace core::media_store {

void sngStoreModels::EnsureResetHook() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::Runtime::AddResetHook([] { Reset(); });
}

void sngStoreModels::Reset() {
  // Without this step, a reply to a request made before the reset could fill the emptied caches or
  // clear their flags.
  ++StoreGeneration();
  AudioBooks = {};
  Songs = {};
  Films = {};
  Serials = {};
  CachedSprites::Reset();
}

// With size 25 and 51 items on the server, ceil(51 / 25) gives 3 page flags.
engine::Task<void> sngStoreModels::CountAudioBooks(engine::CancellationToken token, int size) {
  EnsureResetHook();
  return AudioBooks.SetCount(token, size);
}
engine::Task<void> sngStoreModels::CountSongs(engine::CancellationToken token, int size) {
  EnsureResetHook();
  return Songs.SetCount(token, size);
}
engine::Task<void> sngStoreModels::CountFilms(engine::CancellationToken token, int size) {
  EnsureResetHook();
  return Films.SetCount(token, size);
}
engine::Task<void> sngStoreModels::CountSerials(engine::CancellationToken token, int size) {
  EnsureResetHook();
  return Serials.SetCount(token, size);
}

engine::Task<void> sngStoreModels::GetAudioBooks(engine::CancellationToken token, int page) {
  EnsureResetHook();
  return AudioBooks.Parse(token, page);
}
engine::Task<void> sngStoreModels::GetSongs(engine::CancellationToken token, int page) {
  EnsureResetHook();
  return Songs.Parse(token, page);
}
engine::Task<void> sngStoreModels::GetFilms(engine::CancellationToken token, int page) {
  EnsureResetHook();
  return Films.Parse(token, page);
}
engine::Task<void> sngStoreModels::GetSerials(engine::CancellationToken token, int page) {
  EnsureResetHook();
  return Serials.Parse(token, page);
}

}  // namespace core::media_store
