/*
 * Fills the serial page from one store item. Serials carry no year, country or duration of their
 * own here, so those texts come from the first episode, whose id is also kept for the page's play
 * button. The episode cards are then rebuilt from the template, and the poster is requested last.
 */
#include "app/media_library/serial_content_controller.h"

#include <vector>

#include "app/media_library/video_content_controller.h"
#include "engine/content/instantiate.h"
#include "engine/core/runtime.h"

namespace app::media_library {

KL_REGISTER(SerialContentController)

engine::Task<void> SerialContentController::SetContent(core::media_store::SerialView view) {
  // Kept because episodes are looked up through their serial: each card gets this id along with
  // its own.
  Id = view.id;
  // Null for a serial without episodes; the texts taken from it are then blank.
  const core::media_store::SerieView* first = view.series.empty() ? nullptr : &view.series.front();
  firstSerieId = first ? first->id : std::string();
  SetLabel(Name, view.title);
  SetLabel(Description, view.description);
  SetLabel(Year, first ? std::to_string(first->year) : std::string());
  SetLabel(Country, first ? first->country : std::string());
  SetLabel(Duration, first ? first->duration : std::string());
  SetLabel(Category, view.category);
  if (engine::GameObject* container = SeriesContainer.get()) {
    // The children are gathered first, so that destroying them cannot disturb the list being
    // walked.
    std::vector<engine::GameObject*> old;
    for (const auto& child : container->children()) old.push_back(child.get());
    for (engine::GameObject* g : old) engine::Destroy(g);
    if (SerieController* prefab = Serie.get()) {
      for (const auto& episode : view.series) {
        if (episode.title.empty()) break;  // an untitled episode ends the list
        if (SerieController* card = engine::Instantiate(prefab, container))
          card->SetContent(Id, episode.id, episode.numSer + " " + episode.title, episode.screenShot);
      }
    }
  }
  LoadCover(*this, Cover, core::media_store::SngKind::Serial, view.id, view.poster);
  co_return;
}

void SerialContentController::LoadContent() {
  // The episode id goes first and the serial's second, the order the list's play step takes them
  // in.
  if (!firstSerieId.empty()) PlayOnCurrentList(firstSerieId, Id);
}

void SerialContentController::Reflect(engine::Reflector<SerialContentController>& r) {
  r.Field("Name", &SerialContentController::Name)
      .Field("Description", &SerialContentController::Description)
      .Field("Category", &SerialContentController::Category)
      .Field("Year", &SerialContentController::Year)
      .Field("Country", &SerialContentController::Country)
      .Field("Duration", &SerialContentController::Duration)
      .Field("Cover", &SerialContentController::Cover)
      .Field("Serie", &SerialContentController::Serie)
      .Field("SeriesContainer", &SerialContentController::SeriesContainer);
  r.Method("LoadContent", &SerialContentController::LoadContent);
}

}  // namespace app::media_library
