#pragma once
// One media kind's cache: the total, which pages have been asked for, and the items of every
// page that arrived. Totals and pages are fetched once per process; a page or count whose
// request fails is forgotten, so the next call asks again.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/media_store/ordered_views.h"
#include "core/media_store/sng_page.h"
#include "core/rest/rest_client.h"
#include "core/rest/server_requests.h"
#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/log.h"

namespace core::media_store {

// A page reply that cannot be stored (an id repeated within the page).
class MediaPageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Moves on with every reset of the store, so replies to requests made before it are dropped.
inline std::uint64_t& StoreGeneration() {
  static std::uint64_t generation = 0;
  return generation;
}

template <class TView>
struct StoredModel {
  static constexpr int PageSize = 25;
  // Bounds the flag list whatever total the backend reports.
  static constexpr int MaxPages = 100000;

  bool _counted = false;                            // a count was asked and has not failed
  std::optional<std::vector<bool>> AvailablePages;  // per page (index = page - 1): asked and not failed
  int Count = 0;
  int _pageSize = 0;
  std::optional<std::map<int, OrderedViews<TView>>> Views;  // page number -> items by id

  // Learns the kind's total once (one request of page 1, size 1).
  engine::Task<void> SetCount(engine::CancellationToken token, int size);
  // Loads page `page` (from 1) once, PageSize items per page. A reply that is not "Success"
  // clears the page's flag; a reply that cannot be read clears it too and fails the task.
  engine::Task<void> Parse(engine::CancellationToken token, int page);

  // True when the page arrived (flagged pages may still be loading).
  bool HasPage(int page) const { return Views && Views->count(page) != 0; }

 private:
  using Page = std::optional<sngPage<TView>>;
  static engine::Task<rest::Jsend<Page>> Fetch(int page, int size, engine::CancellationToken token) {
    return rest::ServerRequests::GetSNG<TView, Page>(page, size, token);
  }
  void ClearFlag(int page) {
    if (AvailablePages && page >= 1 && page <= static_cast<int>(AvailablePages->size()))
      (*AvailablePages)[static_cast<size_t>(page - 1)] = false;
  }
};

template <class TView>
engine::Task<void> StoredModel<TView>::SetCount(engine::CancellationToken token, int size) {
  if (_counted) co_return;
  if (size < 1) {
    engine::Log::Errorf("media count of {} asked with page size {}; nothing sent", TView::kViewTypeName, size);
    co_return;
  }
  _counted = true;
  const std::uint64_t generation = StoreGeneration();
  rest::Jsend<Page> reply;
  try {
    reply = co_await Fetch(1, 1, token);
  } catch (...) {
    if (generation == StoreGeneration()) _counted = false;
    throw;
  }
  if (generation != StoreGeneration()) co_return;
  if (reply.status != rest::RestClient::SuccessStatus || !reply.data) {
    _counted = false;
    co_return;
  }
  Count = reply.data->count;
  _pageSize = size;
  const double pages = std::ceil(static_cast<float>(Count) / static_cast<float>(size));
  int n = pages > 0 ? static_cast<int>(std::min<double>(pages, MaxPages)) : 0;
  if (pages > MaxPages)
    engine::Log::Errorf("media count of {} is {}: only the first {} pages are kept", TView::kViewTypeName, Count,
                        MaxPages);
  AvailablePages = std::vector<bool>(static_cast<size_t>(n), false);
}

template <class TView>
engine::Task<void> StoredModel<TView>::Parse(engine::CancellationToken token, int page) {
  if (!AvailablePages || page < 1 || page > static_cast<int>(AvailablePages->size()) ||
      (*AvailablePages)[static_cast<size_t>(page - 1)])
    co_return;
  (*AvailablePages)[static_cast<size_t>(page - 1)] = true;
  const std::uint64_t generation = StoreGeneration();
  try {
    rest::Jsend<Page> reply = co_await Fetch(page, PageSize, token);
    if (generation != StoreGeneration()) co_return;
    if (reply.status != rest::RestClient::SuccessStatus || !reply.data) {
      ClearFlag(page);
      co_return;
    }
    // Built aside so that a page that fails half-way never shows in Views.
    OrderedViews<TView> items;
    for (TView& v : reply.data->views) {
      std::string id = v.id;
      if (!items.Add(id, std::move(v)))
        throw MediaPageError(std::string(TView::kViewTypeName) + " page " + std::to_string(page) + " repeats id \"" +
                             id + "\"");
    }
    if (!Views) Views.emplace();
    (*Views)[page] = std::move(items);
  } catch (...) {
    if (generation == StoreGeneration()) ClearFlag(page);
    throw;
  }
}

}  // namespace core::media_store
