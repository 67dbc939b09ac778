#pragma once
// What a sequencer asks a task game before it may be left.
namespace frameworks::tasks {

class ITask {
 public:
  virtual ~ITask() = default;
  virtual bool CheckTaskComplete() = 0;
};

}  // namespace frameworks::tasks
