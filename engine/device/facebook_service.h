#pragma once
// Facebook login. Callbacks are delivered on the main thread at the start of the next frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/device/main_thread_queue.h"

namespace engine {

struct FacebookLoginResult {
  enum class Status { LoggedIn, Cancelled, Error };
  Status status = Status::Cancelled;
  std::string accessToken;  // LoggedIn only; never log it
  std::string error;        // Error only
};

class FacebookService {
 public:
  using InitCallback = std::function<void()>;
  using LoginCallback = std::function<void(const FacebookLoginResult&)>;

  FacebookService() = default;
  virtual ~FacebookService() = default;
  FacebookService(const FacebookService&) = delete;
  FacebookService& operator=(const FacebookService&) = delete;

  virtual bool IsInitialized() const = 0;
  // The callback runs whether or not initialisation worked; test IsInitialized() in it.
  virtual void Init(InitCallback onDone) = 0;
  virtual void ActivateApp() = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual void LogInWithReadPermissions(std::vector<std::string> permissions, LoginCallback onResult) = 0;
  virtual void LogOut() = 0;

  void DeliverPending() { queue_.RunPending(); }

 protected:
  MainThreadQueue queue_;
};

}  // namespace engine
