/*
 * Drives the back button, whose click action changes with the page shown. SetSng binds the click
 * to BackSng, which destroys the page and binds OnBackPressed again; SetAudioPlayer binds a return
 * to the page that was open before the player. OnBackPressed cancels the stored token source and
 * leaves the category through LauncherV2.
 */
#include "app/launcher/launcher_back_button_v2.h"

#include "app/launcher/launcher_v2.h"
#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"

namespace app::launcher {

KL_REGISTER(LauncherBackButtonV2)

namespace {
const bool kResetHook = [] {
  engine::Runtime::AddResetHook([] { LauncherBackButtonV2::Instance() = nullptr; });
  return true;
}();
}  // namespace

engine::Ref<LauncherBackButtonV2>& LauncherBackButtonV2::Instance() {
  static engine::Ref<LauncherBackButtonV2> instance;
  return instance;
}

void LauncherBackButtonV2::Awake() {
  // Recorded although the button starts hidden, so that LauncherV2::OpenCategory can find it and
  // call Enable.
  Instance() = this;
  gameObject()->SetActive(false);
}

void LauncherBackButtonV2::Enable() { gameObject()->SetActive(true); }
void LauncherBackButtonV2::Disable() { gameObject()->SetActive(false); }

void LauncherBackButtonV2::SetSngTokenSource(engine::CancellationSource source) { sngTokenSource_ = std::move(source); }

void LauncherBackButtonV2::CancelSngToken() {
  if (sngTokenSource_) sngTokenSource_->Cancel();
}

void LauncherBackButtonV2::OnBackPressed() {
  CancelSngToken();
  if (LauncherV2* launcher = LauncherV2::Instance().get())
    launcher->OnBackPressed();
  else
    engine::Log::Error("LauncherBackButtonV2: no launcher in the scene");
}

void LauncherBackButtonV2::SetSng(engine::GameObject* page) {
  // Setting the page that is already current must not destroy it; only a different one is
  // replaced.
  if (engine::GameObject* current = sngContent.get(); current && current != page) engine::Destroy(current);
  sngContent = page;
  ResetButtonWith([this] { BackSng(); });
}

void LauncherBackButtonV2::BackSng() {
  if (engine::GameObject* current = sngContent.get()) engine::Destroy(current);
  sngContent = nullptr;
  ResetButtonWith([this] { OnBackPressed(); });
}

void LauncherBackButtonV2::SetAudioPlayer(engine::GameObject* player) {
  // The page stays alive under the player. The click then calls SetSng with it, which destroys the
  // player, makes the page current again and binds BackSng.
  engine::Ref<engine::GameObject> page = sngContent;
  sngContent = player;
  ResetButtonWith([this, page] { SetSng(page.get()); });
}

void LauncherBackButtonV2::ResetButtonWith(std::function<void()> action) {
  for (engine::Button* old : gameObject()->GetComponents<engine::Button>()) engine::Destroy(old);
  // Two rebinds within a frame (a page opened and its player at once): the later one wins.
  const std::uint64_t generation = ++resetGeneration_;
  StartRoutine([this, generation, action = std::move(action)]() -> engine::Task<void> {
    co_await engine::NextFrame();
    // Two calls in one frame take generations 1 and 2; the first routine finds resetGeneration_ at
    // 2 and ends without adding a button.
    if (generation != resetGeneration_) co_return;
    auto* button = gameObject()->AddComponent<engine::Button>();
    button->onClick.AddListener(action);
  });
}

void LauncherBackButtonV2::Reflect(engine::Reflector<LauncherBackButtonV2>& r) {
  r.Method("OnBackPressed", &LauncherBackButtonV2::OnBackPressed);
}

}  // namespace app::launcher
