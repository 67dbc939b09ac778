#pragma once
// A grade button: the ordered categories that the grade lists.
#include <string>
#include <vector>

#include "app/launcher/category.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace app::launcher {

class GradeView : public engine::Behaviour {
  KL_COMPONENT(GradeView, engine::Behaviour)

 public:
  std::vector<engine::Ref<AbstractCategory>> categories;
  // Display data of the editor; the code does not read them.
  int gradeNumber = 0;
  std::string gradeName;
  engine::Ref<engine::Sprite> gradeIcon;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> nameLabel;

  void OnButtonClicked();

  static void Reflect(engine::Reflector<GradeView>& r);
};

}  // namespace app::launcher
