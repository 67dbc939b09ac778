#pragma once
// The serial page: its texts, its poster and one episode card per episode.
#include <string>

#include "app/media_library/serie_controller.h"
#include "core/media_store/media_views.h"
#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace app::media_library {

class SerialContentController : public engine::Behaviour {
  KL_COMPONENT(SerialContentController, engine::Behaviour)

 public:
  engine::Ref<engine::Text> Name, Description, Category, Year, Country, Duration;
  engine::Ref<engine::Image> Cover;
  engine::Ref<SerieController> Serie;
  engine::Ref<engine::GameObject> SeriesContainer;
  std::string Id;
  std::string firstSerieId;  // empty for a serial without episodes: nothing to play

  engine::Task<void> SetContent(core::media_store::SerialView view);
  // Plays the first episode.
  void LoadContent();

  static void Reflect(engine::Reflector<SerialContentController>& r);
};

}  // namespace app::media_library
