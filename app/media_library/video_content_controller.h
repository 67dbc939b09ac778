#pragma once
// The film page: its texts, its cover and the play button.
#include <string>

#include "core/media_store/media_views.h"
#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace app::media_library {

class VideoContentController : public engine::Behaviour {
  KL_COMPONENT(VideoContentController, engine::Behaviour)

 public:
  engine::Ref<engine::Text> Name, Description, Year, Country, Duration, Categories;
  engine::Ref<engine::Button> Play;
  engine::Ref<engine::Image> Cover;
  std::string Id;

  // Fills the texts at once; the cover follows when it has arrived.
  engine::Task<void> SetContent(core::media_store::FilmView view);
  // Plays the film.
  void LoadContent();

  static void Reflect(engine::Reflector<VideoContentController>& r);
};

// Shared by the pages and cards: a label's text, a cover fetched into an image by the
// component's own routine (so it stops with the page), a step on the current list.
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text);
void LoadCover(engine::Behaviour& owner, engine::Ref<engine::Image> image, core::media_store::SngKind kind,
               std::string id, std::string url);
void PlayOnCurrentList(std::string id, std::string parentid);

}  // namespace app::media_library
