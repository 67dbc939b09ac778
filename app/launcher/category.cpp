/*
 * Registers the category classes and reflects their fields. Each derived Reflect lists only the
 * field its own class adds.
 */
#include "app/launcher/category.h"

namespace app::launcher {

KL_REGISTER(AbstractCategory)
KL_REGISTER(CategoryData)
KL_REGISTER(CategorySng)

void AbstractCategory::Reflect(engine::Reflector<AbstractCategory>& r) {
  // The type member is absent from this list, so a loaded category has it null until SetType runs.
  r.Field("categoryId", &AbstractCategory::categoryId)
      .Field("categoryName", &AbstractCategory::categoryName)
      .Field("localizedName", &AbstractCategory::localizedName)
      .Field("categoryIcon", &AbstractCategory::categoryIcon);
}

void CategoryData::Reflect(engine::Reflector<CategoryData>& r) { r.Field("lessons", &CategoryData::lessons); }

void CategorySng::Reflect(engine::Reflector<CategorySng>& r) { r.Field("SngData", &CategorySng::SngData); }

}  // namespace app::launcher
