#pragma once
// Shape fitting: every piece that has an outline is to be dragged into it; the level is solved
// once all of them sit in place.
#include <vector>

#include "games/tasks/tangram/tangram_piece.h"
#include "games/tasks/toolkit/task_sel_tang_parent.h"

namespace games::tasks::tangram {

class TaskTangram : public TaskSelTangParent {
  KL_COMPONENT(TaskTangram, TaskSelTangParent)

 public:
  std::vector<engine::Ref<TangramPiece>> _forCheck;

  void StartNextLevel() override;
  void CheckTangramPieces();

  static void Reflect(engine::Reflector<TaskTangram>&) {}

 protected:
  void GatherItems(engine::GameObject* level) override;

 private:
  bool levelSolved_ = false;  // the level's last piece went in; later drops change nothing
};

}  // namespace games::tasks::tangram
