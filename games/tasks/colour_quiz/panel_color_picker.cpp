/*
 * Gives the graphics listed in each group that group's gradient whenever Pick runs; Pick is
 * registered by name along with the groups.
 */
#include "games/tasks/colour_quiz/panel_color_picker.h"

#include "engine/core/game_object.h"

namespace games::tasks::colour_quiz {

KL_REGISTER(PanelColorPicker)

void PanelColorPicker::Pick() {
  for (const ColorGroup& group : ColorGroups)
    for (const auto& target : group.targetGraphic) {
      engine::Graphic* graphic = target.get();
      if (!graphic) continue;  // a graphic gone since is skipped
      engine::UIGradient* gradient = graphic->GetComponent<engine::UIGradient>();
      // An existing gradient is reused, so repeated picks overwrite its values instead of adding a
      // second component.
      if (!gradient) gradient = graphic->gameObject()->AddComponent<engine::UIGradient>();
      graphicGradient = engine::Ref<engine::UIGradient>(gradient);
      // Groups are applied in list order, so a graphic listed in two of them ends up with the
      // colours, angle and alpha of the later one.
      graphic->color = engine::Color::white().WithAlpha(group.Alpha);
      gradient->mColor1 = group.color1;
      gradient->mColor2 = group.color2;
      gradient->Angle = group.Angle;
    }
}

void ColorGroup::Reflect(engine::Reflector<ColorGroup>& r) {
  r.Field("color1", &ColorGroup::color1)
      .Field("color2", &ColorGroup::color2)
      .Field("Angle", &ColorGroup::Angle)
      .Field("Alpha", &ColorGroup::Alpha)
      .Field("targetGraphic", &ColorGroup::targetGraphic);
}

void PanelColorPicker::Reflect(engine::Reflector<PanelColorPicker>& r) {
  r.Field("ColorGroups", &PanelColorPicker::ColorGroups);
  r.Method("Pick", &PanelColorPicker::Pick);
}

}  // namespace games::tasks::colour_quiz
