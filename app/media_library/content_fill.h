/*
 * Copies a loaded store page onto the cards by position, and looks a stored item up again by id;
 * both only read the store model, so the fetch must have finished before they are called.
 */
#pragma once
// The page fill and item lookup shared by the four list kinds.
#include "app/media_library/content.h"
#include "app/media_library/sng_content_prefab_controller.h"

namespace app::media_library {

template <class TView, class Caption, class Picture>
bool Content::FillPage(const core::media_store::StoredModel<TView>& model, int page, Caption caption,
                       Picture picture) {
  // The range test comes first because the page number, less one, indexes the availability list.
  if (!model.AvailablePages || page < 1 || page > static_cast<int>(model.AvailablePages->size()) ||
      !(*model.AvailablePages)[static_cast<size_t>(page - 1)] || !model.HasPage(page))
    return false;
  // Pages count from 1, so page 3 starts at card (3 - 1) * 25 = 50.
  size_t card = static_cast<size_t>(page - 1) * PageSize;
  for (const auto& [id, view] : model.Views->at(page)) {
    if (card >= Obs.size()) break;
    if (sngContentPrefabController* c = Obs[card].get()) c->SetContent(view.id, caption(view), picture(view), coverType);
    ++card;
  }
  return true;
}

template <class TView>
const TView* Content::FindItem(const core::media_store::StoredModel<TView>& model, const std::string& id) {
  // Only loaded pages are searched, and the result points into the store.
  if (!model.Views) return nullptr;
  for (const auto& [page, views] : *model.Views)
    if (const TView* v = views.Find(id)) return v;
  return nullptr;
}

}  // namespace app::media_library
