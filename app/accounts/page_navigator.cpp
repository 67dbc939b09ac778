#include "app/accounts/page_navigator.h"

namespace app::accounts {

KL_REGISTER(PageNavigator)

void PageNavigator::Open() {
  // Show first: hiding may deactivate this very button.
  if (show) show->SetActive(true);
  if (hide) hide->SetActive(false);
}

void PageNavigator::Reflect(engine::Reflector<PageNavigator>& r) {
  r.Field("show", &PageNavigator::show).Field("hide", &PageNavigator::hide);
  r.Method("Open", &PageNavigator::Open);
}

}  // namespace app::accounts
