#pragma once
// One parent's pending link request, with its confirm and decline buttons.
#include "core/rest/profile_models.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace app::profile {

class ParentLinkView : public engine::Behaviour {
  KL_COMPONENT(ParentLinkView, engine::Behaviour)

 public:
  int parentLinkId = 0;
  engine::Ref<engine::Text> parentNameLabel;

  void SetLinkData(const core::rest::ParentLinkData& data);
  void ConfirmLink();
  void DeclineLink();

  static void Reflect(engine::Reflector<ParentLinkView>& r);

 private:
  engine::Task<void> Answer(bool confirm);
};

}  // namespace app::profile
