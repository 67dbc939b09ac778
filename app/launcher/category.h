#pragma once
// The catalogue's categories: a lesson category (a list of lessons) or a media library section.
#include <string>
#include <vector>

#include "app/launcher/lesson_data.h"
#include "core/localization/localized_string.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/game_object.h"

namespace app::launcher {

class AbstractCategory : public engine::ScriptableObject {
  KL_ASSET(AbstractCategory, engine::ScriptableObject)

 public:
  // Ids of the categories listed only for TAS-IX players.
  static constexpr int FirstTasIxCategoryId = 25;
  static constexpr int LastTasIxCategoryId = 28;

  int categoryId = 0;
  std::string categoryName;  // editor information only
  core::localization::LocalizedString localizedName;
  engine::Ref<engine::Sprite> categoryIcon;
  // Which concrete kind this is, set by SetType; not stored.
  const engine::TypeInfo* type = nullptr;

  virtual void SetType() = 0;
  bool IsTasIx() const { return categoryId >= FirstTasIxCategoryId && categoryId <= LastTasIxCategoryId; }

  static void Reflect(engine::Reflector<AbstractCategory>& r);
};

class CategoryData : public AbstractCategory {
  KL_ASSET(CategoryData, AbstractCategory)

 public:
  std::vector<engine::Ref<LessonData>> lessons;

  void SetType() override { type = &CategoryData::StaticType(); }

  static void Reflect(engine::Reflector<CategoryData>& r);
};

class CategorySng : public AbstractCategory {
  KL_ASSET(CategorySng, AbstractCategory)

 public:
  // The template carrying the media library browser.
  engine::Ref<engine::GameObject> SngData;

  void SetType() override { type = &CategorySng::StaticType(); }

  static void Reflect(engine::Reflector<CategorySng>& r);
};

}  // namespace app::launcher
