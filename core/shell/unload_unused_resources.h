#pragma once
// Frees, when created, every asset that nothing references any more.
#include "engine/core/component.h"

namespace core::shell {

class UnloadUnusedResources : public engine::Behaviour {
  KL_COMPONENT(UnloadUnusedResources, engine::Behaviour)

 public:
  void Awake() override;
};

}  // namespace core::shell
