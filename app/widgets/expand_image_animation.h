#pragma once
// An image that grows from a small frame to a large one while its corner radius changes, and
// shrinks back; a reversal mid-run turns back from where it is.
#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/rounded_corners.h"
#include "world/input_camera/touch_reader.h"

namespace app::widgets {

struct Anchors {
  engine::Vector2 Min{0, 0};
  engine::Vector2 Max{1, 1};
  static Anchors Lerp(const Anchors& a, const Anchors& b, float t);
  static void Reflect(engine::Reflector<Anchors>& r);
};

struct AnchorsBlock {
  Anchors Start;
  Anchors End;
  Anchors LerpBlock(float t) const { return Anchors::Lerp(Start, End, t); }
  static void Reflect(engine::Reflector<AnchorsBlock>& r);
};

struct Uniform {
  int StartRadius = 0;
  int EndRadius = 0;
  static void Reflect(engine::Reflector<Uniform>& r);
};

class ExpandImageAnimation : public engine::Behaviour {
  KL_COMPONENT(ExpandImageAnimation, engine::Behaviour)

 public:
  AnchorsBlock anchors;
  Uniform uniform;
  float ExpandTime = 0.3f;
  float progress = 0;  // 0 contracted, 1 expanded; kept from run to run

  void Start() override;
  void Expand();
  void Contract();
  engine::Task<void> ExpandAsync(engine::CancellationToken token);
  engine::Task<void> ContractAsync(engine::CancellationToken token);
  engine::Task<void> Animate(float t);

  static void Reflect(engine::Reflector<ExpandImageAnimation>& r);

 protected:
  // Cancels the running animation and hands out the token of the next.
  engine::CancellationToken Restart();

 private:
  void Apply(float t);
  engine::Ref<engine::RoundedCorners> _modifier;
  engine::Ref<engine::RectTransform> _rect;
  engine::CancellationSource _tokenSource;
};

// The side-screen variant: any tap on the world's screen shrinks it back, then shows its button.
class ExpandImageAnimationSideScreen : public ExpandImageAnimation {
  KL_COMPONENT(ExpandImageAnimationSideScreen, ExpandImageAnimation)

 public:
  engine::Ref<engine::GameObject> ExpandButton;

  void OnEnable() override;
  void OnDisable() override;
  void ContractByAnyClick(const world::input_camera::InputData& touch);

  static void Reflect(engine::Reflector<ExpandImageAnimationSideScreen>& r);

 private:
  int clickHandler_ = 0;
};

}  // namespace app::widgets
