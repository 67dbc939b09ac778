/*
 * Fetches the link requests and builds a row for each under parentsList. OnEnable numbers the
 * fetch and starts List, which empties the list, waits for the reply and has AddParentLink copy
 * the row template.
 */
#include "app/profile/parent_links_panel.h"

#include <exception>

#include "app/profile/parent_link_view.h"
#include "core/rest/server_requests.h"
#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace app::profile {

KL_REGISTER(ParentLinksPanel)

void ParentLinksPanel::OnEnable() {
  // If the panel is shown twice quickly, the fetches are 1 and 2; when 1 returns, latestFetch_ is
  // already 2 and its reply is dropped.
  const std::uint64_t fetch = ++latestFetch_;
  StartRoutine([this, fetch] { return List(fetch); });
}

void ParentLinksPanel::ClearRows() {
  if (!parentsList) return;
  for (const auto& child : parentsList->gameObject()->children()) engine::Destroy(child.get());
}

engine::Task<void> ParentLinksPanel::List(std::uint64_t fetch) {
  // Old rows go before the request, so none can be pressed while it runs, and a failed fetch
  // leaves the list empty.
  ClearRows();
  core::rest::Jsend<std::optional<std::vector<core::rest::ParentLinkData>>> reply;
  try {
    reply = co_await core::rest::ServerRequests::GetParentLinks();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("ParentLinksPanel: the requests could not be fetched: ") + e.what());
    co_return;
  }
  if (fetch != latestFetch_) co_return;
  ClearRows();
  if (!reply.data) co_return;
  for (const auto& link : *reply.data) AddParentLink(link);
}

void ParentLinksPanel::AddParentLink(const core::rest::ParentLinkData& data) {
  if (!parentLinkPrefab || !parentsList) {
    engine::Log::Error("ParentLinksPanel: no row template or list to add to");
    return;
  }
  ParentLinkView* row = engine::Instantiate(parentLinkPrefab.get(), parentsList->gameObject());
  // Shows the row even if the template is kept inactive.
  row->gameObject()->SetActive(true);
  row->SetLinkData(data);
}

void ParentLinksPanel::Reflect(engine::Reflector<ParentLinksPanel>& r) {
  r.Field("parentsList", &ParentLinksPanel::parentsList).Field("parentLinkPrefab", &ParentLinksPanel::parentLinkPrefab);
}

}  // namespace app::profile
