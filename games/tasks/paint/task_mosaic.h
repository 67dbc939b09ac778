#pragma once
// Copying a model: each piece has a required swatch; the check button ends the lesson with full
// score when every piece shows its own required swatch (the swatch itself, not a look-alike
// colour). The mosaic's last child is the hint shown after a wrong check.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "games/tasks/paint/picture_task.h"
#include "games/tasks/paint/mosaic_color.h"

namespace games::tasks {

class MosaicColor;
class MosaicPiece;

class TaskMosaic : public PictureTask {
  KL_COMPONENT(TaskMosaic, PictureTask)

 public:
  engine::Ref<MosaicColor> activeColor;  // the swatch active at the start
  std::vector<engine::Ref<MosaicPiece>> _checkPieces;
  bool _complete = false;  // ended: a later check answers true without posting again

  void Awake() override;

  void Select(MosaicColor* color);
  // True (and the lesson ended) when every piece shows its required swatch.
  bool CheckTaskComplete() override;

  static void Reflect(engine::Reflector<TaskMosaic>& r);
};

}  // namespace games::tasks
