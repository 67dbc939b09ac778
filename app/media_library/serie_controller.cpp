/*
 * Fills an episode card and passes its two ids on when it is pressed.
 */
#include "app/media_library/serie_controller.h"

#include "app/media_library/video_content_controller.h"

namespace app::media_library {

KL_REGISTER(SerieController)

void SerieController::SetContent(const std::string& id, const std::string& serieid, const std::string& name,
                                 const std::string& imageUrl) {
  SetLabel(Name, name);
  Id = id;
  SerieId = serieid;
  // Stored under the episode's id in the episode table, apart from the serial's own poster.
  LoadCover(*this, Cover, core::media_store::SngKind::Serie, serieid, imageUrl);
}

// Episode first, serial second: swapped ids would find nothing to play.
void SerieController::LoadContent() { PlayOnCurrentList(SerieId, Id); }

void SerieController::Reflect(engine::Reflector<SerieController>& r) {
  r.Field("Name", &SerieController::Name).Field("Cover", &SerieController::Cover);
  r.Method("LoadContent", &SerieController::LoadContent);
}

}  // namespace app::media_library
