/*
 * Waits a fixed delay, asks the backend for the name and writes it into the text on the same
 * object. Awake starts this only if that text exists, and the shared profile is not used.
 */
#include "app/profile/student_name_label.h"

#include "core/rest/server_requests.h"
#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"

namespace app::profile {

KL_REGISTER(StudentNameLabel)

void StudentNameLabel::Awake() {
  text_ = GetComponent<engine::Text>();
  if (!text_) {
    engine::Log::Errorf("StudentNameLabel on '{}' has no Text", name());
    return;
  }
  StartRoutine([this] { return LoadName(); });
}

engine::Task<void> StudentNameLabel::LoadName() {
  co_await engine::Delay(LoadDelayMs);
  std::string fullName;
  try {
    fullName = co_await core::rest::ServerRequests::GetStudentNameAsync();
  } catch (const std::exception& e) {
    engine::Log::Warningf("StudentNameLabel: the name could not be fetched: {}", e.what());
    co_return;
  }
  // Tested again because the text may have gone during the delay or the request.
  if (text_) {
    text_->supportRichText = false;  // a name shows as it was typed, "<b>" and all
    text_->setText(std::move(fullName));
  }
}

}  // namespace app::profile
