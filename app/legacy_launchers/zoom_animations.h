#pragma once
// The folder launcher's four zoom runs. Each reads its curve once (start, end time and value),
// steps once a frame until its timer reaches the end, then applies its end state; v is the
// curve's value over its end value. Folder runs move world positions, list runs local ones;
// only the alpha of sprites and labels changes.
#include <memory>
#include <vector>

#include "core/animation_tasks/sequence_task.h"
#include "engine/core/curve.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_mesh_3d.h"

namespace app::legacy_launchers {

// What the four runs share: the object, the curve, a point, and the stepping loop.
class ZoomAnimation : public core::animation_tasks::ISequenceTask {
 public:
  engine::Task<void> RunTask() override;

 protected:
  struct Run {
    engine::Vector3 scale{1, 1, 1}, position{0, 0, 0}, point{0, 0, 0};
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    std::vector<engine::Ref<engine::TextMesh3D>> texts;
    void SpriteAlpha(float a) const;
    void TextAlpha(float a) const;
  };
  // Plain functions, copied into each run: a run goes on after the task object that started it.
  struct Steps {
    void (*begin)(engine::GameObject& g, Run& run);
    void (*step)(engine::GameObject& g, const Run& run, float v);
    void (*end)(engine::GameObject* g, const Run& run);
    bool valueFirst;  // the list runs read v before the timer advances
  };
  ZoomAnimation(engine::Ref<engine::GameObject> object, engine::AnimationCurve curve, engine::Vector2 point, Steps steps);

 private:
  engine::Ref<engine::GameObject> object_;
  engine::AnimationCurve curve_;
  engine::Vector2 point_;
  Steps steps_;
};

// Zoom into a folder: the set grows 8.5 times about the origin while the chosen folder moves to it.
class UnLoadAnimation final : public ZoomAnimation {
 public:
  UnLoadAnimation(engine::Ref<engine::GameObject> object, engine::AnimationCurve curve, engine::Vector2 selectFolderPos)
      : ZoomAnimation(std::move(object), std::move(curve), selectFolderPos, {Begin, Step, End, false}) {}

 private:
  static void Begin(engine::GameObject& g, Run& run);
  static void Step(engine::GameObject& g, const Run& run, float v);
  static void End(engine::GameObject* g, const Run& run);
};

// Zoom back out to the top of the tree.
class LoadAnimation final : public ZoomAnimation {
 public:
  LoadAnimation(engine::Ref<engine::GameObject> object, engine::AnimationCurve curve)
      : ZoomAnimation(std::move(object), std::move(curve), {0, 0}, {Begin, Step, End, false}) {}

 private:
  static void Begin(engine::GameObject& g, Run& run);
  static void Step(engine::GameObject& g, const Run& run, float v);
  static void End(engine::GameObject* g, const Run& run);
};

// A game list grows in from nothing at its place.
class GameListLoadAnimation final : public ZoomAnimation {
 public:
  GameListLoadAnimation(engine::Ref<engine::GameObject> object, engine::AnimationCurve curve)
      : ZoomAnimation(std::move(object), std::move(curve), {0, 0}, {Begin, Step, End, true}) {}

 private:
  static void Begin(engine::GameObject& g, Run& run);
  static void Step(engine::GameObject& g, const Run& run, float v);
  static void End(engine::GameObject* g, const Run& run);
};

// A game list shrinks out towards its folder.
class GameListUnLoadAnimation final : public ZoomAnimation {
 public:
  GameListUnLoadAnimation(engine::Ref<engine::GameObject> object, engine::AnimationCurve curve, engine::Vector2 destPos)
      : ZoomAnimation(std::move(object), std::move(curve), destPos, {Begin, Step, End, true}) {}

 private:
  static void Begin(engine::GameObject& g, Run& run);
  static void Step(engine::GameObject& g, const Run& run, float v);
  static void End(engine::GameObject* g, const Run& run);
};

// The ease-in-out curve of every launcher animation: (0, 0) to (0.75, 1).
engine::AnimationCurve LauncherCurve();

}  // namespace app::legacy_launchers
