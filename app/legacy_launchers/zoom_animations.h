#pragma once
// The folder launcher's four zoom runs. Each reads its curve once (start, end time and value),
// steps once a frame until its timer reaches the end, then applies its end state; v is the
// curve's value over its end value. Folder runs move world positions, list runs local ones;
// only the alpha of sprites and labels changes.
#include <memory>

#include "core/animation_tasks/sequence_task.h"
#include "engine/core/curve.h"
#include "engine/core/game_object.h"

namespace app::legacy_launchers {

// Zoom into a folder: the set grows 8.5 times about the origin while the chosen folder moves to it.
class UnLoadAnimation final : public core::animation_tasks::ISequenceTask {
 public:
  UnLoadAnimation(engine::Ref<engine::GameObject> object, engine::AnimationCurve curve, engine::Vector2 selectFolderPos);
  engine::Task<void> RunTask() override;

 private:
  struct Args {
    engine::Ref<engine::GameObject> object;
    engine::AnimationCurve curve;
    engine::Vector2 selectFolderPos;
  };
  std::shared_ptr<Args> args_;
};

// Zoom back out to the top of the tree.
class LoadAnimation final : public core::animation_tasks::ISequenceTask {
 public:
  LoadAnimation(engine::Ref<engine::GameObject> object, engine::AnimationCurve curve);
  engine::Task<void> RunTask() override;

 private:
  struct Args {
    engine::Ref<engine::GameObject> object;
    engine::AnimationCurve curve;
  };
  std::shared_ptr<Args> args_;
};

// A game list grows in from nothing at its place.
class GameListLoadAnimation final : public core::animation_tasks::ISequenceTask {
 public:
  GameListLoadAnimation(engine::Ref<engine::GameObject> object, engine::AnimationCurve curve);
  engine::Task<void> RunTask() override;

 private:
  struct Args {
    engine::Ref<engine::GameObject> object;
    engine::AnimationCurve curve;
  };
  std::shared_ptr<Args> args_;
};

// A game list shrinks out towards its folder.
class GameListUnLoadAnimation final : public core::animation_tasks::ISequenceTask {
 public:
  GameListUnLoadAnimation(engine::Ref<engine::GameObject> object, engine::AnimationCurve curve, engine::Vector2 destPos);
  engine::Task<void> RunTask() override;

 private:
  struct Args {
    engine::Ref<engine::GameObject> object;
    engine::AnimationCurve curve;
    engine::Vector2 destPos;
  };
  std::shared_ptr<Args> args_;
};

// The ease-in-out curve of every launcher animation: (0, 0) to (0.75, 1).
engine::AnimationCurve LauncherCurve();

}  // namespace app::legacy_launchers
