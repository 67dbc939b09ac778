#pragma once
// A category tile: picture and caption in the interface language; a press opens the category.
#include "app/launcher/category.h"
#include "core/localization/localizable_target.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace app::launcher {

class CategoryView : public engine::Behaviour, public core::localization::ILocalizableTarget {
  KL_COMPONENT(CategoryView, engine::Behaviour)

 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> nameLabel;
  engine::Ref<AbstractCategory> categoryData;

  void Init(AbstractCategory* abstractCategory);
  void ChangeLocale(core::localization::Locale locale) override;
  void OnButtonClicked();
  void OnDestroy() override;
  // Init may register a copy that never wakes, and such a copy gets no OnDestroy.
  ~CategoryView() override;

  static void Reflect(engine::Reflector<CategoryView>& r);

 private:
  bool registered_ = false;
};

}  // namespace app::launcher
