#pragma once
// The entry and exit that questions, the introduction and the final scene give their own texts
// and pictures: each renderer's object is shown, then faded or scaled; nothing is awaited.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_mesh_3d.h"
#include "frameworks/utility/animation_utility.h"

namespace games::question {

using AnimationType = frameworks::utility::AnimationUtility::AnimationType;
using RendererList = std::vector<engine::Ref<engine::Renderer>>;

void EnterAll(const RendererList& renderers, AnimationType type);
void LeaveAll(const RendererList& renderers, AnimationType type);

// A copy of the world-text template under `parent` (its renderer drawn empty); null, logged with
// `owner`, when there is no template.
engine::TextMesh3D* CloneText(const engine::TextMesh3D* original, engine::GameObject* parent, const char* owner);
// The renderer that fades a world text (the template carries one without a mesh).
engine::Renderer* TextRenderer(engine::TextMesh3D* text);
// A new object under `parent` with a sprite renderer showing `sprite`, at the world origin first.
engine::SpriteRenderer* NewSprite(const std::string& name, const engine::Ref<engine::Sprite>& sprite,
                                  engine::GameObject* parent);
// The factor that fits a picture of size `natural` into `box`, proportions kept (1 for an empty picture).
float FitFactor(engine::Vector2 natural, engine::Vector2 box);

// The largest font size up to `maxSize` at which `text` fits into `box` on one line, for a world
// text of the given character size (a line is fontSize x characterSize / 100 units high).
int FitFontSize(const std::string& text, engine::Vector2 box, float characterSize, int maxSize);

}  // namespace games::question
