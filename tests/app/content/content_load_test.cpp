// Every scene, template and data asset of the real content loads: none is refused by a field
// type, a reference or a check that it can be played.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/content/assets.h"
#include "engine/content/context.h"
#include "engine/content/object_file.h"
#include "engine/content/resources.h"
#include "engine/host/headless_host.h"

namespace {

namespace fs = std::filesystem;

bool EndsWith(const std::string& s, const std::string& end) {
  // The length test comes first because the sizes are unsigned: "a.json" has 6 characters and
  // ".scene.json" 11, and 6 - 11 would wrap to a huge offset.
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

TEST(ContentLoadTest, EveryContentFileLoads) {
  const fs::path root = fs::path(KL_SOURCE_DIR) / "content";
  engine::HeadlessHost host{root.string()};
  int scenes = 0, templates = 0, assets = 0;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string file = e.path().string();
    const std::string rel = fs::relative(e.path(), root / "Resources").generic_string();
    SCOPED_TRACE(file);
    // Catching inside the loop lets the walk go on after a bad file, so one run reports each file
    // that throws a ContentError.
    try {
      if (EndsWith(file, ".scene.json")) {
        EXPECT_TRUE(engine::ReadSceneFile(file, -1));
        ++scenes;
      } else if (EndsWith(file, ".prefab.json")) {
        EXPECT_TRUE(engine::ReadTemplateFile(file));
        ++templates;
      } else if (EndsWith(file, ".asset.json")) {
        // Assets are loaded by their path under Resources without the suffix:
        // Catalogue/Lessons/SampleTask.asset.json is asked for as Catalogue/Lessons/SampleTask.
        EXPECT_TRUE(engine::Resources::LoadAsset(rel.substr(0, rel.size() - std::string(".asset.json").size()),
                                                        &engine::Asset::StaticType()));
        ++assets;
      }
    } catch (const engine::ContentError& error) {
      ADD_FAILURE() << error.what();
    }
  }
  // Without these floors an empty content tree would pass, as the loop would have nothing to fail
  // on.
  EXPECT_GT(scenes, 10);
  EXPECT_GT(templates, 50);
  EXPECT_GT(assets, 10);
}

}  // namespace
