/*
 * Shows one link request and sends the user's answer to it. SetLinkData has to run first, as it
 * stores the id that both answers carry. ConfirmLink and DeclineLink share Answer, which locks the
 * row's controls during the request and destroys the row once the server accepts.
 */
#include "app/profile/parent_link_view.h"

#include <exception>
#include <fmt/format.h>

#include "core/rest/rest_client.h"
#include "core/rest/server_requests.h"
#include "core/shell/game_object_ui_extensions.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace app::profile {

namespace ui = core::shell::GameObjectUiExtensions;

KL_REGISTER(ParentLinkView)

void ParentLinkView::SetLinkData(const core::rest::ParentLinkData& data) {
  // The answers use the request's own id, which is separate from the peopleId shown in the label.
  parentLinkId = data.id;
  if (parentNameLabel) parentNameLabel->supportRichText = false;  // names as typed, never markup
  if (parentNameLabel) parentNameLabel->setText(fmt::format("id: {}\n{} {}", data.peopleId, data.firstName, data.lastName));
}

void ParentLinkView::ConfirmLink() {
  StartRoutine([this] { return Answer(true); });
}

void ParentLinkView::DeclineLink() {
  StartRoutine([this] { return Answer(false); });
}

engine::Task<void> ParentLinkView::Answer(bool confirm) {
  // Keeps a second press from sending another answer while this one is pending.
  ui::DisableInteractableChildren(this);
  // Stays empty if the request throws, so the row is then kept.
  std::string status;
  try {
    // Two awaits, not one on a conditional: g++ 12 destroys a conditional's task temporary twice.
    if (confirm) status = (co_await core::rest::ServerRequests::ConfirmParentLink(parentLinkId)).status;
    else status = (co_await core::rest::ServerRequests::DeclineParentLink(parentLinkId)).status;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("ParentLinkView: the answer failed: ") + e.what());
  }
  // Placed after the catch so that the controls come back after an exception too.
  ui::EnableInteractableChildren(this);
  // A refused answer keeps the row, to be pressed again.
  if (status == core::rest::RestClient::SuccessStatus) engine::Destroy(gameObject());
}

void ParentLinkView::Reflect(engine::Reflector<ParentLinkView>& r) {
  r.Field("parentNameLabel", &ParentLinkView::parentNameLabel);
  r.Method("ConfirmLink", &ParentLinkView::ConfirmLink).Method("DeclineLink", &ParentLinkView::DeclineLink);
}

}  // namespace app::profile
