/*
 * Fills a category tile and keeps its caption in step with the interface language. Init stores the
 * category, sets the picture and registers the tile with Localization; ChangeLocale writes the
 * caption, and a press hands the stored category to the launcher. The registered_ flag pairs one
 * registration with one removal.
 */
#include "app/launcher/category_view.h"

#include "app/launcher/launcher_v2.h"
#include "core/localization/localization.h"
#include "engine/core/log.h"

namespace app::launcher {

KL_REGISTER(CategoryView)

void CategoryView::Init(AbstractCategory* abstractCategory) {
  // Stored before the null check, so Init with null drops the category but leaves the old picture
  // and caption.
  categoryData = abstractCategory;
  if (!abstractCategory) return;
  if (engine::Image* image = icon.get()) image->sprite = abstractCategory->categoryIcon;
  abstractCategory->SetType();
  if (!registered_) {
    registered_ = true;
    core::localization::Localization::Instance().RegisterLocalizableTarget(this);
  } else {
    // A repeated Init does not register again, so the new category's caption is written directly.
    ChangeLocale(core::localization::Localization::Instance().currentLocale);
  }
}

void CategoryView::ChangeLocale(core::localization::Locale locale) {
  AbstractCategory* category = categoryData.get();
  engine::Text* label = nameLabel.get();
  if (!category || !label) return;
  label->setText(core::localization::LocalizedStringExtensions::GetValue(category->localizedName, locale));
}

void CategoryView::OnButtonClicked() {
  LauncherV2* launcher = LauncherV2::Instance().get();
  if (!launcher) {
    engine::Log::Error("CategoryView: no launcher in the scene");
    return;
  }
  launcher->OpenCategory(categoryData.get());
}

void CategoryView::OnDestroy() {
  if (registered_) core::localization::Localization::Instance().RemoveLocalizableTarget(this);
  // Cleared so the destructor does not remove the target a second time.
  registered_ = false;
}

CategoryView::~CategoryView() {
  if (registered_) core::localization::Localization::Instance().RemoveLocalizableTarget(this);
}

void CategoryView::Reflect(engine::Reflector<CategoryView>& r) {
  r.Field("icon", &CategoryView::icon).Field("nameLabel", &CategoryView::nameLabel);
  r.Method("OnButtonClicked", &CategoryView::OnButtonClicked);
}

}  // namespace app::launcher
