/*
 * Fills a film's page from one view record and starts the film when its button is pressed.
 * SetContent writes the texts straight away, then hands the cover to LoadCover, which waits for
 * the picture in a routine of the component passed in. The id that SetContent stores is the one
 * LoadContent later gives to PlayOnCurrentList, so SetContent has to run first.
 */
#include "app/media_library/video_content_controller.h"

#include "app/media_library/sng_content_loader.h"
#include "core/media_store/cached_sprites.h"

namespace app::media_library {

KL_REGISTER(VideoContentController)

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->setText(text);
}

void LoadCover(engine::Behaviour& owner, engine::Ref<engine::Image> image, core::media_store::SngKind kind,
               std::string id, std::string url) {
  owner.StartRoutine([image, kind, id, url]() -> engine::Task<void> {
    engine::Ref<engine::Sprite> picture = co_await core::media_store::CachedSprites::SngGetSprite(kind, id, url);
    // Both are tested after the await: the image may be gone by then, and without a picture the
    // image keeps what it showed.
    if (engine::Image* i = image.get(); i && picture) {
      i->sprite = picture;
      // Opaque white shows the picture in its own colours, even if the image was tinted or
      // transparent before.
      i->color = engine::Color(1, 1, 1, 1);
    }
  });
}

void PlayOnCurrentList(std::string id, std::string parentid) {
  sngContentLoader* loader = sngContentLoader::Instance().get();
  // Without a loader or a current list the request is dropped silently.
  if (!loader || !loader->content) return;
  Content* list = loader->content.get();
  list->Run([list, id, parentid]() { return list->LoadThirdGate(id, parentid); });
}

engine::Task<void> VideoContentController::SetContent(core::media_store::FilmView view) {
  Id = view.id;
  SetLabel(Name, view.title);
  SetLabel(Description, view.description);
  SetLabel(Year, std::to_string(view.year));
  SetLabel(Country, view.country);
  SetLabel(Duration, view.duration);
  SetLabel(Categories, view.category);
  if (engine::Button* play = Play.get()) {
    engine::Ref<VideoContentController> self(this);
    // The listener holds a Ref instead of this, so a press after the page is gone does nothing.
    play->onClick.AddListener([self] {
      if (VideoContentController* c = self.get()) c->LoadContent();
    });
  }
  LoadCover(*this, Cover, core::media_store::SngKind::Film, view.id, view.cover);
  co_return;
}

// A film is its own parent here, so its id fills both places.
void VideoContentController::LoadContent() { PlayOnCurrentList(Id, Id); }

void VideoContentController::Reflect(engine::Reflector<VideoContentController>& r) {
  r.Field("Name", &VideoContentController::Name)
      .Field("Description", &VideoContentController::Description)
      .Field("Year", &VideoContentController::Year)
      .Field("Country", &VideoContentController::Country)
      .Field("Duration", &VideoContentController::Duration)
      .Field("Categories", &VideoContentController::Categories)
      .Field("Play", &VideoContentController::Play)
      .Field("Cover", &VideoContentController::Cover);
  r.Method("LoadContent", &VideoContentController::LoadContent);
}

}  // namespace app::media_library
