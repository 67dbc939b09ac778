#pragma once
// Pieces the number lesson's scenes and mini-games share: sprites made at run time on a sorting
// layer, the ease-in-out curve, and the lesson's one caption.
#include <optional>
#include <string>

#include "core/localization/localized_string.h"
#include "engine/content/assets.h"
#include "engine/core/curve.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "frameworks/utility/position_2d.h"

namespace games::scene::number_lesson {

inline constexpr const char* EmptyShapesLayer = "Empty Shapes";
inline constexpr const char* InteractiveShapesLayer = "Interactive Shapes";
inline constexpr const char* TopLayer = "Top Layer";

inline engine::Vector3 ToVector(const frameworks::utility::Position2D& p) { return engine::Vector3(p.X(), p.Y(), 0); }
// Position i of a list, or the origin when the list is short (a data fault, logged once per use).
engine::Vector3 PositionAt(const std::vector<frameworks::utility::Position2D>& list, size_t i, const char* what);

inline engine::AnimationCurve EaseInOut() { return engine::AnimationCurve::EaseInOut(0, 0, 1, 1); }

// A new object under `parent` at the local position, showing the sprite on the layer.
engine::GameObject* MakeSprite(const std::string& name, engine::GameObject* parent, const engine::Ref<engine::Sprite>& sprite,
                               const char* layer, engine::Vector3 localPosition, int order = 0);
// A new empty group under `parent`.
engine::GameObject* MakeGroup(const std::string& name, engine::GameObject* parent);

// The lesson's caption.
void SetCaption(const core::localization::LocalizedString& text, std::optional<engine::Vector3> localPosition = {});

}  // namespace games::scene::number_lesson
