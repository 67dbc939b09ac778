#pragma once
// One episode card on the serial page; its button plays the episode.
#include <string>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace app::media_library {

class SerieController : public engine::Behaviour {
  KL_COMPONENT(SerieController, engine::Behaviour)

 public:
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Image> Cover;
  std::string Id;       // the serial
  std::string SerieId;  // the episode

  // Returns at once; the picture follows.
  void SetContent(const std::string& id, const std::string& serieid, const std::string& name,
                  const std::string& imageUrl);
  void LoadContent();

  static void Reflect(engine::Reflector<SerieController>& r);
};

}  // namespace app::media_library
