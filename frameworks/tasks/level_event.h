#pragma once
// Told by a task's level controller when the level it sits in starts and ends.
namespace frameworks::tasks {

class ILevelEvent {
 public:
  virtual ~ILevelEvent() = default;
  virtual void OnLevelStart() = 0;
  virtual void OnLevelEnd() = 0;
};

}  // namespace frameworks::tasks
