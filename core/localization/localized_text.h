#pragma once
// Database texts into 3D or UI text components, redrawn on every language change. Each looks its
// entry up once, when created, and registers; it leaves the target set when destroyed.
#include <string>

#include "core/localization/localizable_target.h"
#include "core/localization/localized_database.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh_3d.h"

namespace core::localization {

// Obsolete: the 3D text of its own object.
class LocalizedText : public engine::Behaviour, public ILocalizableTarget {
  KL_COMPONENT(LocalizedText, engine::Behaviour)

 public:
  engine::Ref<engine::TextMesh3D> textMesh;
  const LocalizedString* cachedLocalizedString = nullptr;
  engine::Ref<LocalizedDatabase> localizedDatabase;
  int localizedStringId = 0;

  void Awake() override;
  void OnDestroy() override;
  void ChangeLocale(Locale locale) override;
  void OnValueChanged();  // authoring: the id changed; shows the Russian text
  const std::vector<LocalizedDropdownEntry>* DropdownList() const;

  static void Reflect(engine::Reflector<LocalizedText>& r) {
    r.Field("localizedDatabase", &LocalizedText::localizedDatabase)
        .Field("localizedStringId", &LocalizedText::localizedStringId);
  }
};

// The UI text of its own object.
class LocalizedTextMeshPro : public engine::Behaviour, public ILocalizableTarget {
  KL_COMPONENT(LocalizedTextMeshPro, engine::Behaviour)

 public:
  engine::Ref<engine::Text> text;
  const LocalizedString* cachedLocalizedString = nullptr;
  engine::Ref<LocalizedDatabase> localizedDatabase;
  int localizedStringId = 0;

  void Awake() override;
  void OnDestroy() override;
  void ChangeLocale(Locale locale) override;
  void OnValueChanged();
  const std::vector<LocalizedDropdownEntry>* DropdownList() const;

  static void Reflect(engine::Reflector<LocalizedTextMeshPro>& r) {
    r.Field("localizedDatabase", &LocalizedTextMeshPro::localizedDatabase)
        .Field("localizedStringId", &LocalizedTextMeshPro::localizedStringId);
  }
};

// Writes into the UI and/or 3D text stored with it; also the way other code puts raw text there.
class LocalizedTextV2 : public engine::Behaviour, public ILocalizableTarget {
  KL_COMPONENT(LocalizedTextV2, engine::Behaviour)

 public:
  engine::Ref<engine::Text> uiText;
  engine::Ref<engine::TextMesh3D> worldText;
  const LocalizedString* cachedLocalizedString = nullptr;
  engine::Ref<LocalizedDatabase> localizedDatabase;
  int localizedStringId = 0;

  void Awake() override;
  void OnDestroy() override;
  void ChangeLocale(Locale locale) override;
  void SetText(const std::string& text, bool initTmp);
  void InitTextComponents();
  std::string GetText() const;
  void OnValueChanged();
  const std::vector<LocalizedDropdownEntry>* DropdownList() const;

  static void Reflect(engine::Reflector<LocalizedTextV2>& r) {
    r.Field("uiText", &LocalizedTextV2::uiText)
        .Field("worldText", &LocalizedTextV2::worldText)
        .Field("localizedDatabase", &LocalizedTextV2::localizedDatabase)
        .Field("localizedStringId", &LocalizedTextV2::localizedStringId);
  }
};

// An inline text (no database) into the UI and/or 3D text of its own object.
class LocalizedTextMini : public engine::Behaviour, public ILocalizableTarget {
  KL_COMPONENT(LocalizedTextMini, engine::Behaviour)

 public:
  engine::Ref<engine::Text> uiText;
  engine::Ref<engine::TextMesh3D> worldText;
  LocalizedString localizedText;

  void Awake() override;
  void OnDestroy() override;
  void ChangeLocale(Locale locale) override;
  void SetText(const std::string& text);

  static void Reflect(engine::Reflector<LocalizedTextMini>& r) {
    r.Field("localizedText", &LocalizedTextMini::localizedText);
  }
};

}  // namespace core::localization
