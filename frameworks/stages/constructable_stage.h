#pragma once
// A stage that lesson authors can build from a setup record; the running app never calls it.
#include <memory>

#include "engine/core/reflect.h"

namespace frameworks::stages {

class IConstructableStage {
 public:
  virtual ~IConstructableStage() = default;
  // A fresh setup record of the stage's own kind, sized to the stage.
  virtual std::shared_ptr<engine::Record> CreateSetupData() = 0;
  // Writes a record made by CreateSetupData into the stage.
  virtual void SetupStage(const std::shared_ptr<engine::Record>& data) = 0;
};

}  // namespace frameworks::stages
