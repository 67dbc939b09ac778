#pragma once
// A game a sequencer can ask whether it is finished.
namespace frameworks::sequencers {

class ITask {
 public:
  virtual ~ITask() = default;
  virtual bool CheckTaskComplete() = 0;
};

}  // namespace frameworks::sequencers
