#pragma once
// Switches the engine's own analytics and performance reporting off before the first scene.
namespace app::start_gate {

class DataPrivacyOptInFlow {
 public:
  static void InitStepOne();
};

}  // namespace app::start_gate
