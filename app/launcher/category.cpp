#include "app/launcher/category.h"

namespace app::launcher {

KL_REGISTER(AbstractCategory)
KL_REGISTER(CategoryData)
KL_REGISTER(CategorySng)

}  // namespace app::launcher
