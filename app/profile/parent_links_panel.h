#pragma once
// The parents' window: lists the pending link requests afresh each time it is shown.
#include <cstdint>

#include "core/rest/profile_models.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace app::profile {

class ParentLinkView;

class ParentLinksPanel : public engine::Behaviour {
  KL_COMPONENT(ParentLinksPanel, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> parentsList;
  engine::Ref<ParentLinkView> parentLinkPrefab;

  void OnEnable() override;
  void AddParentLink(const core::rest::ParentLinkData& data);

  static void Reflect(engine::Reflector<ParentLinksPanel>& r);

 private:
  engine::Task<void> List(std::uint64_t fetch);
  void ClearRows();
  // Only the latest fetch fills the list: an earlier one still running when the panel is
  // shown again adds nothing.
  std::uint64_t latestFetch_ = 0;
};

}  // namespace app::profile
