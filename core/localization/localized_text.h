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

// A database entry looked up by id when the component wakes and shown in the current language on
// every change; what it is shown in is the subclass's.
class DatabaseText : public engine::Behaviour, public ILocalizableTarget {
  KL_COMPONENT(DatabaseText, engine::Behaviour)

 public:
  const LocalizedString* cachedLocalizedString = nullptr;
  engine::Ref<LocalizedDatabase> localizedDatabase;
  int localizedStringId = 0;

  void Awake() override;
  void OnDestroy() override;
  void ChangeLocale(Locale locale) override;
  void OnValueChanged();  // authoring: the id changed; shows the Russian text
  const std::vector<LocalizedDropdownEntry>* DropdownList() const;

  static void Reflect(engine::Reflector<DatabaseText>& r);

 protected:
  virtual void BindTargets() {}
  virtual void Show(const std::string& /*text*/) {}

 private:
  void LookUp();
};

// Obsolete: the 3D text of its own object.
class LocalizedText : public DatabaseText {
  KL_COMPONENT(LocalizedText, DatabaseText)

 public:
  engine::Ref<engine::TextMesh3D> textMesh;
  static void Reflect(engine::Reflector<LocalizedText>&) {}

 protected:
  void BindTargets() override;
  void Show(const std::string& text) override;
};

// The UI text of its own object.
class LocalizedTextMeshPro : public DatabaseText {
  KL_COMPONENT(LocalizedTextMeshPro, DatabaseText)

 public:
  engine::Ref<engine::Text> text;
  static void Reflect(engine::Reflector<LocalizedTextMeshPro>&) {}

 protected:
  void BindTargets() override;
  void Show(const std::string& t) override;
};

// Writes into the UI and/or 3D text stored with it; also the way other code puts raw text there.
class LocalizedTextV2 : public DatabaseText {
  KL_COMPONENT(LocalizedTextV2, DatabaseText)

 public:
  engine::Ref<engine::Text> uiText;
  engine::Ref<engine::TextMesh3D> worldText;

  void SetText(const std::string& text, bool initTmp);
  void InitTextComponents();
  std::string GetText() const;

  static void Reflect(engine::Reflector<LocalizedTextV2>& r);

 protected:
  void Show(const std::string& t) override { SetText(t, false); }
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

  static void Reflect(engine::Reflector<LocalizedTextMini>& r);
};

}  // namespace core::localization
