#pragma once
// The start scene's gate: waits for a connection, offers the terms and the language on the first
// start, checks the app's version and signs in with stored credentials, or hands over to the
// sign-in pages with the loading screen hidden. Whatever cannot complete ends on those pages,
// except that a stored sign-in the backend cannot be reached to check waits on the no-connection
// page and signs in once the backend answers.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace app::start_gate {

// The version check did not reach the backend (no connection, no reply, a time-out).
class BackendUnreachable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AuthorizationUI : public engine::Behaviour {
  KL_COMPONENT(AuthorizationUI, engine::Behaviour)

 public:
  static constexpr const char* TermsAcceptedKey = "TermsOfUseAccepted";
  // Read by the sign-in pages; copied from LauncherScene during start-up.
  static inline std::string LauncherSceneName;

  std::string LauncherScene;
  engine::Ref<engine::GameObject> loadingScreen;
  engine::Ref<engine::GameObject> internetNotReachable;
  engine::Ref<engine::GameObject> updateAppPage;
  engine::Ref<engine::GameObject> termsOfUsePage;
  engine::Ref<engine::GameObject> selectLanguagePage;

  static bool IsTermsAccepted();
  // An empty (or missing) access or refresh token.
  static bool TokenCorrupted();

  void Awake() override;
  void AcceptTerms();
  // The language page's own closing control.
  void CloseLanguagePage();
  // True: the app may run; false: it must be updated. Throws when the check cannot be made
  // (BackendUnreachable when the backend was not reached).
  engine::Task<bool> CheckAppVersionValid();
  engine::Task<void> LoadGameLauncher();

  // Where start-up stands, for tests and diagnostics.
  // WaitingForBackend: a stored session that cannot be checked yet, the no-connection page up.
  enum class Stage {
    Waking,
    WaitingForConnection,
    CheckingVersion,
    UpdateRequired,
    SigningIn,
    WaitingForBackend,
    Launcher,
    SignInPages
  };
  // Between two tries to reach the backend for a stored session.
  static constexpr int64_t kBackendRetryMs = 3000;
  Stage stage() const { return stage_; }

  static void Reflect(engine::Reflector<AuthorizationUI>& r);

 private:
  engine::Task<void> StartSequence();
  // A stored session is never given up for a new registration while it cannot be checked: the
  // no-connection page stays until the backend answers.
  static bool HasStoredSession();
  engine::Task<void> WaitForTheBackend();
  void ShowSignInPages();
  static void SetShown(const engine::Ref<engine::GameObject>& g, bool shown);
  Stage stage_ = Stage::Waking;
};

}  // namespace app::start_gate
