#pragma once
// A 2D sprite drawn at its object: colour, flips, simple or sliced (nine-patch) drawing,
// and how it reacts to sprite masks.
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/render/renderer.h"

namespace engine {

enum class SpriteDrawMode { Simple = 0, Sliced = 1 };
enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

template <>
struct EnumNames<SpriteDrawMode> {
  static const std::vector<std::pair<SpriteDrawMode, const char*>>* Get() {
    static const std::vector<std::pair<SpriteDrawMode, const char*>> n{{SpriteDrawMode::Simple, "Simple"},
                                                                       {SpriteDrawMode::Sliced, "Sliced"}};
    return &n;
  }
};

template <>
struct EnumNames<SpriteMaskInteraction> {
  static const std::vector<std::pair<SpriteMaskInteraction, const char*>>* Get() {
    static const std::vector<std::pair<SpriteMaskInteraction, const char*>> n{
        {SpriteMaskInteraction::None, "None"},
        {SpriteMaskInteraction::VisibleInsideMask, "VisibleInsideMask"},
        {SpriteMaskInteraction::VisibleOutsideMask, "VisibleOutsideMask"}};
    return &n;
  }
};

class SpriteRenderer : public Renderer {
  KL_COMPONENT(SpriteRenderer, Renderer)

 public:
  Ref<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  // Drawn size in local units (before the transform's scale): the explicit size when sliced,
  // the sprite's own size when simple (zero without a sprite).
  Vector2 size() const;
  void setSize(Vector2 s) { size_ = s; }

  // The drawn rectangle in local units, pivot at the origin, flips applied.
  Rect localRect() const;
  Bounds bounds() const override;
  bool HasContent() const override { return static_cast<bool>(sprite); }
  // The colour a pixel is tinted with: sprite colour times material colour.
  Color finalColor() const { return color * materialColor; }

  static void Reflect(Reflector<SpriteRenderer>& r);

 private:
  Vector2 size_{1, 1};
};

}  // namespace engine
