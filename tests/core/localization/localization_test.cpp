/*
 * Checks that one shared Localization instance loads and saves the chosen language and passes each
 * change on to its registered targets: labels, dropdowns and language buttons. Texts come from
 * database assets, looked up by id and resolved per language, with Russian standing in for an
 * empty Uzbek text. Since that instance and the preferences outlive a single test, the fixture
 * resets both and gives each test its own data folder. Most tests build a component on a game
 * object, change the language and read back what is shown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "core/localization/fixed_texts.h"
#include "core/localization/locale_change_button.h"
#include "core/localization/localization.h"
#include "core/localization/localized_database.h"
#include "core/localization/localized_dropdown_list.h"
#include "core/localization/localized_text.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "engine/storage/app_data.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"

using namespace core::localization;
using engine::GameObject;
namespace fs = std::filesystem;

namespace {

class Loc : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // Two random numbers in the name keep test processes running at the same time out of each
    // other's folders.
    dir_ = fs::temp_directory_path() / ("kl-loc-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_);
    engine::AppData::SetFolder(dir_);
    // Preferences already in memory would hide the new folder, so they are dropped after the
    // switch and not before.
    engine::PlayerPrefs::Unload();
  }
  void TearDown() override {
    Localization::Reset();
    engine::PlayerPrefs::Unload();
    engine::AppData::ResetFolder();
    // With an error code remove_all does not throw, so a folder that cannot be deleted does not
    // fail the test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  LocalizedDatabase* Db() { return engine::Resources::Load<LocalizedDatabase>("Localization/SystemTexts"); }
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  fs::path dir_;
};

// A bare target without any component. It starts at Ru, so reading Uz from it later proves that a
// call arrived.
struct Counter : ILocalizableTarget {
  int calls = 0;
  Locale last = Locale::Ru;
  void ChangeLocale(Locale l) override {
    ++calls;
    last = l;
  }
};

// Only an empty Uzbek text falls back to Russian. A single space counts as a text and is returned
// as it is, and an empty English text stays empty.
TEST_F(Loc, FallbackRules) {
  struct Case {
    LocalizedString s;
    Locale locale;
    const char* expected;
  };
  const Case cases[] = {
      {{1, "да", "ha", "yes"}, Locale::Ru, "да"}, {{1, "да", "ha", "yes"}, Locale::Uz, "ha"},
      {{1, "да", "ha", "yes"}, Locale::En, "yes"}, {{1, "да", "", "yes"}, Locale::Uz, "да"},
      {{1, "да", " ", "yes"}, Locale::Uz, " "},    {{1, "да", "ha", ""}, Locale::En, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalizedStringExtensions::GetValue(c.s, c.locale), c.expected);
  EXPECT_THROW(LocalizedStringExtensions::GetValue(cases[0].s, static_cast<Locale>(3)), std::out_of_range);
  LocalizedString src{7, "a", "b", "c"};
  LocalizedString copy = src.Clone();
  // A clone takes the three texts but not the id: 7 becomes 0.
  EXPECT_EQ(copy.id, 0);
  EXPECT_EQ(copy.ru + copy.uz + copy.en, "abc");
}

TEST_F(Loc, SavedLanguageIsLoadedWhenTheInstanceIsCreated) {
  engine::PlayerPrefs::SetString("Selected Language", "Uz");
  EXPECT_EQ(Localization::Instance().currentLocale, Locale::Uz) << "before any registration";
  // A change without saving is undone when a target registers into an empty set.
  Localization::Instance().ChangeLocale(Locale::En);
  Counter c;
  Localization::Instance().RegisterLocalizableTarget(&c);
  EXPECT_EQ(c.last, Locale::Uz);
  Localization::Instance().RegisterLocalizableTarget(&c);
  // Registering the same target again calls it a second time, yet the set still holds it once.
  EXPECT_EQ(c.calls, 2);
  EXPECT_EQ(Localization::Instance().localizableTargets().size(), 1u);
  Localization::Instance().RemoveLocalizableTarget(&c);
  Localization::Instance().ChangeLocale(Locale::En);
  Localization::Instance().SaveCurrentLanguage();
  // Dropping both the loaded preferences and the instance forces the next Instance() to read the
  // language from storage.
  engine::PlayerPrefs::Unload();
  Localization::Reset();
  EXPECT_EQ(Localization::Instance().currentLocale, Locale::En);
}

TEST_F(Loc, DatabaseAssetHoldsTheSystemTexts) {
  LocalizedDatabase* db = Db();
  ASSERT_NE(db, nullptr);
  EXPECT_TRUE(db->HasString("Игрок"));
  // The lookup is case-sensitive: the same word with a small first letter is not found.
  EXPECT_FALSE(db->HasString("игрок"));
  EXPECT_EQ(db->FindStringWithValue("Игрок"), 5);
  EXPECT_EQ(db->FindStringWithId(5)->uz, "O'yinchi");
  EXPECT_EQ(db->FindStringWithId(999), nullptr);
}

TEST_F(Loc, ComponentsFollowChangesAndFixedTextsDoNot) {
  GameObject* g = GameObject::Create("Label");
  auto* text = g->AddComponent<engine::Text>();
  // The component is set up before it is attached, because the label must show its text right
  // after attaching, with no language change. The raw pointer owns the object until
  // AddComponentInstance takes it over.
  auto* lt = std::make_unique<LocalizedTextMeshPro>().release();
  lt->localizedDatabase = Db();
  lt->localizedStringId = 4;
  g->AddComponentInstance(std::unique_ptr<engine::Component>(lt));
  EXPECT_EQ(text->text(), "Играть");
  GameObject* f = GameObject::Create("Fixed");
  auto* fixedText = f->AddComponent<engine::Text>();
  f->AddComponent<NextButtonLocalized>();
  Localization::Instance().ChangeLocale(Locale::En);
  EXPECT_EQ(text->text(), "Play");
  EXPECT_EQ(fixedText->text(), "Далее");
  // Destroying the label must also unregister it, or the next language change would call a dead
  // component. The set ends up empty although the "Fixed" object still exists, so fixed texts do
  // not register at all.
  engine::DestroyImmediate(g);
  EXPECT_TRUE(Localization::Instance().localizableTargets().empty());
}

// Each language button shows its chosen mark while its language is the current one, whichever
// button or code changed it.
TEST_F(Loc, LanguageButtonsMarkTheChosenLanguage) {
  struct Lang {
    Locale locale;
    GameObject* mark;
  };
  std::vector<Lang> langs;
  for (Locale l : {Locale::Ru, Locale::Uz, Locale::En}) {
    GameObject* b = GameObject::Create("Button");
    b->AddComponent<engine::Button>();
    auto* change = b->AddComponent<LocaleChangeButton>();
    change->locale = l;
    GameObject* mark = GameObject::Create("Mark");
    change->chosenMark = engine::Ref<GameObject>(mark);
    langs.push_back({l, mark});
  }
  // Looks at all three marks, so a mark left on from the previous language fails as well as a
  // missing one.
  auto expectChosen = [&](Locale want) {
    for (const Lang& l : langs) EXPECT_EQ(l.mark->activeSelf(), l.locale == want) << int(l.locale) << " while " << int(want);
  };
  Localization::Instance().ChangeLocale(Locale::Uz);
  expectChosen(Locale::Uz);
  // The first change came from code; this one comes from a click, which must also save the
  // language, as the preference check below shows.
  for (auto* c : GameObject::FindObjectsOfType<LocaleChangeButton>())
    if (c->locale == Locale::En) c->GetComponent<engine::Button>()->onClick.Invoke();
  expectChosen(Locale::En);
  EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(Localization::SelectedLanguageKey)), LocaleName(Locale::En));
}

TEST_F(Loc, ContentTextsTakeTheirDatabaseEntryAndFollowTheLanguage) {
  const fs::path content = dir_ / "content";
  fs::create_directories(content / "Resources" / "Localization");
  fs::copy_file(fs::path(KL_SOURCE_DIR) / "content/Resources/Localization/RewardTexts.asset.json",
                content / "Resources/Localization/RewardTexts.asset.json");
  // Each stream is a temporary that closes at the end of its statement, so both files are complete
  // before the second host starts.
  std::ofstream(content / "build.json") << R"({"scenes": []})";
  std::ofstream(content / "Resources/Question.prefab.json") << R"({"template": {"name": "Question", "components": [
      {"type": "Text"},
      {"type": "LocalizedTextMeshPro", "localizedDatabase": "Localization/RewardTexts", "localizedStringId": 4}]}})";
  // "Question" exists only in this temporary content folder, so loading it shows that the prefab
  // and its database come from the second host.
  engine::HeadlessHost own{content.string()};
  auto* question = engine::Resources::Load<GameObject>("Question");
  ASSERT_NE(question, nullptr);
  auto* text = engine::Instantiate(question, nullptr, false)->GetComponent<LocalizedTextMeshPro>();
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(text->localizedDatabase) << "the database named in the file";
  // The entry must already be resolved after instantiation, before any language change.
  ASSERT_NE(text->cachedLocalizedString, nullptr);
  Localization::Instance().ChangeLocale(Locale::En);
  EXPECT_EQ(text->text->text(), "Do you like the app?");
  Localization::Instance().ChangeLocale(Locale::Uz);
  EXPECT_EQ(text->text->text(), "Ilova sizga yoqdimi?");
}

TEST_F(Loc, DropdownOptionsFollowTheLanguageAndKeepTheSelection) {
  GameObject* g = GameObject::Create("Dropdown");
  auto* dd = g->AddComponent<engine::Dropdown>();
  auto list = std::make_unique<LocalizedDropdownList>();
  // The database is set before attaching, since the options are expected to be filled straight
  // afterwards, one per entry.
  list->optionsLocalizedDatabase = Db();
  g->AddComponentInstance(std::move(list));
  ASSERT_EQ(dd->options.size(), static_cast<size_t>(Db()->Size()));
  EXPECT_EQ(dd->options[0].text, "Неправильно");
  // Rebuilding the options in another language must not move the selection: index 2 stays chosen
  // while its text becomes "Keyingi".
  dd->SetValueWithoutNotify(2);
  Localization::Instance().ChangeLocale(Locale::Uz);
  EXPECT_EQ(dd->options[2].text, "Keyingi");
  EXPECT_EQ(dd->value(), 2);
}

}  // namespace
