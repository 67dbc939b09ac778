/*
 * Shared helpers for putting texts and pictures into a scene, animating them in and out, and
 * sizing them to a box. The animations are started and left to run, so callers get control back
 * before anything has finished moving. Objects are made by cloning a text template or building a
 * sprite object, and the renderers they carry are what the entry and exit work on.
 */
#include "games/question/scene_items.h"

#include <algorithm>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace games::question {

using frameworks::utility::AnimationUtility;

void EnterAll(const RendererList& renderers, AnimationType type) {
  for (const auto& r : renderers) {
    if (!r) continue;
    r->gameObject()->SetActive(true);
    if (type == AnimationType::Fade) AnimationUtility::FadeIn(r).Forget();
    else AnimationUtility::ScaleIn(engine::Ref<engine::GameObject>(r->gameObject()), 1, std::nullopt, 1, 0).Forget();
  }
}

void LeaveAll(const RendererList& renderers, AnimationType type) {
  for (const auto& r : renderers) {
    if (!r) continue;
    r->gameObject()->SetActive(true);
    if (type == AnimationType::Fade) AnimationUtility::FadeOut(r).Forget();
    else AnimationUtility::ScaleOut(engine::Ref<engine::GameObject>(r->gameObject()), 1, std::nullopt, 1).Forget();
  }
}

engine::TextMesh3D* CloneText(const engine::TextMesh3D* original, engine::GameObject* parent, const char* owner) {
  if (!original) {
    engine::Log::Errorf("{}: no text template to show a text with", owner);
    return nullptr;
  }
  engine::TextMesh3D* t = engine::Instantiate(original, parent, false);
  // TextRenderer, and with it any fade, needs a renderer on the text, so a copy that came without
  // one is given a mesh renderer.
  if (!t->GetComponent<engine::Renderer>()) t->gameObject()->AddComponent<engine::MeshRenderer>();
  return t;
}

engine::Renderer* TextRenderer(engine::TextMesh3D* text) {
  return text ? text->GetComponent<engine::Renderer>() : nullptr;
}

engine::SpriteRenderer* NewSprite(const std::string& name, const engine::Ref<engine::Sprite>& sprite,
                                  engine::GameObject* parent) {
  engine::GameObject* g = engine::GameObject::Create(name);
  auto* sr = g->AddComponent<engine::SpriteRenderer>();
  sr->sprite = sprite;
  if (parent) g->SetParent(parent, true);
  return sr;
}

// The tighter side decides: a 4 x 2 picture in a 2 x 2 box gives min(0.5, 1) = 0.5. A side of zero
// or less returns 1 and so avoids the division.
float FitFactor(engine::Vector2 natural, engine::Vector2 box) {
  if (natural.x <= 0 || natural.y <= 0) return 1;
  return std::min(box.x / natural.x, box.y / natural.y);
}


// Width is estimated from the glyph count, not measured. For "abcd" in a 2 x 2 box with
// characterSize 1, the unit is 0.01, the width allows about 90.9 and the height about 181.8, so
// the result is 90 unless maxSize is lower. It never drops below 1, even if the text then
// overflows.
int FitFontSize(const std::string& text, engine::Vector2 box, float characterSize, int maxSize) {
  size_t glyphs = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++glyphs;  // one per UTF-8 sequence
  const float unit = characterSize / 100.0f;
  if (unit <= 0 || glyphs == 0) return maxSize;
  // A glyph is about 0.55 of the line height wide.
  const float byWidth = box.x / (0.55f * static_cast<float>(glyphs) * unit);
  const float byHeight = box.y / (1.1f * unit);
  return std::max(1, std::min(maxSize, static_cast<int>(std::min(byWidth, byHeight))));
}

}  // namespace games::question
