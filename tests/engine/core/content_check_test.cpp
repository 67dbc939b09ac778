// The loader's checks of values that read but cannot work: run once the file is built, for the
// type and its bases, on objects, data assets and placed templates; a failed one refuses the
// whole file with the file and field named.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/content_check.h"
#include "engine/content/object_file.h"
#include "engine/content/resources.h"
#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/host/headless_host.h"

namespace {

using namespace engine;

// A shelf needs at least `minimum` children below it; a labelled shelf also a label.
class Shelf : public Component {
  KL_COMPONENT(Shelf, Component)
 public:
  // At the default of 0 a shelf without children passes.
  int minimum = 0;
  // Ties the field's name in the file to the member; the same name appears in a refusal.
  static void Reflect(Reflector<Shelf>& r) { r.Field("minimum", &Shelf::minimum); }
};
class LabelledShelf : public Shelf {
  KL_COMPONENT(LabelledShelf, Shelf)
 public:
  std::string label;
  static void Reflect(Reflector<LabelledShelf>& r) { r.Field("label", &LabelledShelf::label); }
};
class Recipe : public ScriptableObject {
  KL_ASSET(Recipe, ScriptableObject)
 public:
  std::vector<std::string> steps;
  static void Reflect(Reflector<Recipe>& r) { r.Field("steps", &Recipe::steps); }
};
// Registration lets the reader create these types from the name in $type.
KL_REGISTER(Shelf)
KL_REGISTER(LabelledShelf)
KL_REGISTER(Recipe)

void CheckShelf(const Shelf& s, ContentCheck& check) {
  // The count is cast to int so that the comparison with minimum is signed.
  if (static_cast<int>(s.gameObject()->childCount()) < s.minimum)
    check.Fail("minimum", std::to_string(s.gameObject()->childCount()) + " children");
}
void CheckLabel(const LabelledShelf& s, ContentCheck& check) {
  // Looks at the label alone; the minimum is left to the base type's check, which runs for this
  // type too.
  if (s.label.empty()) check.Fail("label", "empty");
}
void CheckRecipe(const Recipe& r, ContentCheck& check) {
  if (r.steps.empty()) check.Fail("steps", "nothing to do");
}
KL_CONTENT_CHECK(Shelf, CheckShelf)
KL_CONTENT_CHECK(LabelledShelf, CheckLabel)
KL_CONTENT_CHECK(Recipe, CheckRecipe)

Json Object(const std::string& type, Json fields, int children) {
  // Builds a file's content with one object named Shelf that carries a single component of the
  // given type and the given number of children. The fields are taken by value, so adding the type
  // does not change the caller's.
  fields["$type"] = type;
  Json o = {{"name", "Shelf"}, {"components", Json::array({fields})}, {"children", Json::array()}};
  for (int i = 0; i < children; ++i) o["children"].push_back({{"name", "Box"}});
  return Json::array({o});
}

TEST(ContentCheckTest, ChecksRunOnTheBuiltFileForTheTypeAndItsBases) {
  struct Case {
    const char* name;
    Json objects;
    const char* refusal;  // empty: it loads
  } cases[] = {
      {"children read after the component count", Object("Shelf", {{"minimum", 2}}, 2), ""},
      {"too few children", Object("Shelf", {{"minimum", 2}}, 1),
       "f.json: [0].Shelf.components[0].Shelf.minimum: 1 children"},
      {"the base's check on a derived type", Object("LabelledShelf", {{"minimum", 1}, {"label", "a"}}, 0),
       "f.json: [0].Shelf.components[0].LabelledShelf.minimum: 0 children"},
      {"the type's own check", Object("LabelledShelf", {{"minimum", 0}}, 0),
       "f.json: [0].Shelf.components[0].LabelledShelf.label: empty"},
      {"both pass", Object("LabelledShelf", {{"minimum", 0}, {"label", "a"}}, 0), ""},
  };
  // A refusal reads as file, object index and name, component index, component type, field and
  // reason. With a minimum of 2 and one child, the path ends in Shelf.minimum and the reason is "1
  // children".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      auto trees = ReadObjectTrees(c.objects, "f.json");
      // Reached when nothing was thrown, so a case that expects a refusal fails here; the catch
      // compares the whole message.
      EXPECT_STREQ(c.refusal, "") << "loaded";
    } catch (const ContentError& e) {
      EXPECT_EQ(std::string(e.what()), c.refusal);
    }
  }
}

TEST(ContentCheckTest, DataAssetsAndPlacedTemplatesAreCheckedAndARefusedOneIsNotKept) {
  // The process id keeps runs at the same time out of each other's directory.
  const auto root = std::filesystem::temp_directory_path() / ("kl-content-check-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Resources");
  std::ofstream(root / "build.json") << R"({"scenes": []})";
  std::ofstream(root / "Resources" / "Soup.asset.json") << R"({"$type": "Recipe", "steps": ["boil"]})";
  std::ofstream(root / "Resources" / "Nothing.asset.json") << R"({"$type": "Recipe", "steps": []})";
  // The template asks for one child and has none, so it must be refused.
  std::ofstream(root / "Resources" / "Bare Shelf.prefab.json")
      << R"({"template": {"name": "Shelf", "components": [{"$type": "Shelf", "minimum": 1}]}})";
  {
    // The inner block ends the host before its content directory is deleted.
    HeadlessHost host{root.string()};
    EXPECT_TRUE(Resources::Load<Recipe>("Soup"));
    // A refused asset gives null from Load instead of an exception.
    EXPECT_FALSE(Resources::Load<Recipe>("Nothing"));
    EXPECT_FALSE(Resources::Load<GameObject>("Bare Shelf"));
    try {
      // Placing the refused template does throw, and the error names the placing file and object,
      // not the failed check inside the template.
      ReadObjectTrees(Json::array({{{"name", "Placed"}, {"template", "Bare Shelf"}}}), "scene.json");
      // Runs only if the read returns, which would mean that the refused template had been kept.
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("scene.json: [0].Placed.template: missing template \"Bare Shelf\""),
                std::string::npos)
          << e.what();
    }
  }
  std::filesystem::remove_all(root);
}

}  // namespace
