#pragma once
// A per-object tweener: move, rotate, scale and colour channels, each a frame-stepped routine
// on a host component. A new tween on a channel replaces the running one; nothing is awaited.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_mesh_3d.h"

namespace frameworks::utility {

class Animate {
 public:
  using Curve = engine::AnimationCurve;
  using OptFloat = std::optional<float>;
  using OptCurve = std::optional<engine::AnimationCurve>;

  // The colour target of the animated object: its sprite, else its 3D text.
  class AnimateColor {
   public:
    explicit AnimateColor(engine::GameObject* owner);
    engine::Color Get() const;
    bool Set(const engine::Color& color) const;
    engine::SpriteRenderer* sprite() const { return _sprite.get(); }
    engine::TextMesh3D* text() const { return _text.get(); }

   private:
    engine::Ref<engine::SpriteRenderer> _sprite;
    engine::Ref<engine::TextMesh3D> _text;
  };

  // Animates the host's own transform, in local or world coordinates.
  Animate(engine::Component* host, bool local);
  // Animates the given transform, always in local coordinates.
  Animate(engine::Component* host, engine::Transform* transform);

  // Public curves callers pass as the curve argument.
  Curve& SpringCurve();
  Curve& BounceCurve();
  const Curve& DefaultCurve() const;
  float DefaultDuration() const;

  engine::Vector3 TransformPosition() const;
  void setTransformPosition(const engine::Vector3& p);
  engine::Vector3 TransformRotation() const;
  void setTransformRotation(const engine::Vector3& euler);
  // Cached Euler angles (filled from the transform on first read); the setter only sets the cache.
  engine::Vector3 Rotation();
  void setRotationCache(const engine::Vector3& euler);

  // Move channel.
  void Move(engine::Vector3 to, OptFloat duration = {}, OptCurve curve = {});
  void Move(engine::Vector3 from, engine::Vector3 to, OptFloat duration = {}, OptCurve curve = {});
  void Move(engine::Vector2 to, OptFloat duration = {}, OptCurve curve = {});
  void Move(engine::Vector2 from, engine::Vector2 to, OptFloat duration = {}, OptCurve curve = {});
  void MoveAdd(engine::Vector3 add, OptFloat duration = {}, OptCurve curve = {});
  void MoveAdd(engine::Vector2 add, OptFloat duration = {}, OptCurve curve = {});
  void MoveArc(engine::Vector3 from, engine::Vector3 arc, engine::Vector3 to, OptFloat duration = {}, OptCurve curve = {});
  void Move();
  void MoveArc();

  // Rotate channel (Euler angles in degrees; a float is the z angle).
  void Rotate(engine::Vector3 to, OptFloat duration = {}, OptCurve curve = {});
  void Rotate(engine::Vector3 from, engine::Vector3 to, OptFloat duration = {}, OptCurve curve = {});
  void Rotate(float to, OptFloat duration = {}, OptCurve curve = {});
  void Rotate(float from, float to, float duration, OptCurve curve = {});
  void RotateAdd(engine::Vector3 add, OptFloat duration = {}, OptCurve curve = {});
  void RotateAdd(float add, OptFloat duration = {}, OptCurve curve = {});
  void Rotate();

  // Scale channel, relative to the scale captured at construction.
  void Scale(engine::Vector3 to, OptFloat duration = {}, OptCurve curve = {});
  void Scale(float to, OptFloat duration = {}, OptCurve curve = {});
  void Scale(engine::Vector3 from, engine::Vector3 to, OptFloat duration = {}, OptCurve curve = {});
  void Scale(float from, float to, float duration, OptCurve curve = {});
  void Scale();

  // Colour channel (a float is the alpha).
  void Colorize(engine::Color to, OptFloat duration = {}, OptCurve curve = {});
  void Colorize(engine::Color from, engine::Color to, OptFloat duration = {}, OptCurve curve = {});
  void Colorize(float to, OptFloat duration = {}, OptCurve curve = {});
  void Colorize(float from, float to, float duration, OptCurve curve = {});
  void Colorize();

  // Immediate setters.
  void SetPosition(engine::Vector3 value);
  void SetPosition(engine::Vector2 value);
  void SetPositionZ(float z);
  void SetRotation(engine::Vector3 value);
  void SetRotation(float z);
  void SetScale(engine::Vector3 value);
  void SetScale(float v);
  void SetColor(engine::Color value);
  void SetColor(float alpha);
  engine::Color GetColor() const;
  void SetVisible(bool visible);
  void SetOrder(int order);
  void StopAll();

  enum class Channel { Move = 0, Rotate = 1, Scale = 2, Color = 3 };
  bool IsBusy(Channel ch) const;

  struct State;  // shared with the running routines

 private:
  void Start(Channel ch);
  void Stop(Channel ch);
  void SetMove(engine::Vector3 from, engine::Vector3 to, OptFloat duration, OptCurve curve);
  void SetRotate(engine::Vector3 from, engine::Vector3 to, OptFloat duration, OptCurve curve);
  void SetScaleTween(engine::Vector3 from, engine::Vector3 to, OptFloat duration, OptCurve curve);
  void SetColorTween(engine::Color from, engine::Color to, OptFloat duration, OptCurve curve);
  std::shared_ptr<State> s_;
};

}  // namespace frameworks::utility
