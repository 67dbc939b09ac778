/*
 * Takes a card from placeholder to finished item in three calls: PreLoad dresses it, SetContent
 * gives it an id, caption and picture address, and LoadImage fetches the picture. LoadImage does
 * nothing before SetContent has run. The flags _hasId and _available make repeated calls harmless,
 * so an update can ask the same cards again.
 */
#include "app/media_library/sng_content_prefab_controller.h"

#include "app/media_library/sng_content_loader.h"
#include "core/media_store/cached_sprites.h"
#include "engine/async/awaitables.h"
#include "engine/ui/layout_fitters.h"

namespace app::media_library {

KL_REGISTER(sngContentPrefabController)

using core::media_store::CachedSprites;

void sngContentPrefabController::PreLoad(CoverType coverType) {
  if (engine::Text* n = Name.get()) n->setText("...");
  _coverType = coverType;
  if (engine::Image* bg = Background.get())
    if (auto* fitter = bg->GetComponent<engine::AspectRatioFitter>()) fitter->aspectRatio = AspectRatio(coverType);
  if (engine::Image* back = Backcover.get()) back->sprite = GetLoadingSprite(coverType);
}

void sngContentPrefabController::SetContent(const std::string& id, const std::string& name, const std::string& imageUrl,
                                            CoverType) {
  // The first item given stays; filling the same page again changes nothing.
  if (_hasId) return;
  _hasId = true;
  Id = id;
  if (engine::Text* n = Name.get()) n->setText(name);
  _imageUrl = imageUrl;
}

void sngContentPrefabController::LoadImage(const std::string& imageUrl, engine::CancellationToken token) {
  if (_available || !_hasId) return;
  // True while the picture is on its way as well as once it is there, so a second call starts no
  // second fetch.
  _available = true;
  // Set before the routine starts, so that it cannot overwrite what the routine leaves behind.
  fetching_ = true;
  const bool started = StartRoutine([this, imageUrl, token]() -> engine::Task<void> {
    // Waits until the picture cache has finished loading before asking it for anything.
    co_await engine::WaitWhile([] { return CachedSprites::Loading(); });
    engine::Ref<engine::Sprite> picture = co_await CachedSprites::SngGetSprite(kind, Id, imageUrl, token);
    // From here on, hiding the card no longer resets _available, so a picture already delivered is
    // not fetched again.
    fetching_ = false;
    if (engine::Image* c = Cover.get()) {
      c->color = engine::Color(1, 1, 1, 1);
      c->sprite = picture;
    }
    // An empty result leaves the card free to ask again.
    _available = static_cast<bool>(picture);
  });
  // No routine means nothing would ever clear the flags, so they are taken back here.
  if (!started) _available = fetching_ = false;
}

// A picture fetch stopped with the card (its list hidden) is asked again at the next update.
void sngContentPrefabController::OnDisable() {
  if (fetching_) _available = fetching_ = false;
}

void sngContentPrefabController::LoadContent() {
  sngContentLoader* loader = sngContentLoader::Instance().get();
  if (!loader || !loader->content) return;
  Content* list = loader->content.get();
  // The step gets its own copy of the id and does not depend on the card staying alive.
  const std::string id = Id;
  list->Run([list, id]() { return list->LoadSecondGate(id); });
}

void sngContentPrefabController::Reflect(engine::Reflector<sngContentPrefabController>& r) {
  r.Field("Name", &sngContentPrefabController::Name)
      .Field("Cover", &sngContentPrefabController::Cover)
      .Field("Backcover", &sngContentPrefabController::Backcover)
      .Field("Background", &sngContentPrefabController::Background)
      .Field("audioLoadingSprite", &sngContentPrefabController::audioLoadingSprite)
      .Field("videoLoadingSprite", &sngContentPrefabController::videoLoadingSprite);
  r.Method("LoadContent", &sngContentPrefabController::LoadContent);
}

}  // namespace app::media_library
