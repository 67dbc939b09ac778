// Task levels that can never be solved are refused when they load, naming the file and the
// field; the same levels made solvable load.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/context.h"
#include "engine/content/object_file.h"
#include "engine/host/headless_host.h"

namespace {

using engine::Json;

Json Item(const char* name, Json component) {
  return {{"name", name}, {"components", Json::array({component})}};
}

Json SwitchItem(int frames, int right) {
  Json list = Json::array();
  const char* art[] = {"Tasks/Art/Pear", "Tasks/Art/Apple", "Tasks/Art/Banana"};
  for (int i = 0; i < frames; ++i) list.push_back(art[i % 3]);
  return {{"$type", "SwitchItem"}, {"Frames", list}, {"RightFrame", right}};
}

// A selection task with one level holding items of these Required flags.
Json Selection(std::initializer_list<bool> required) {
  Json level = Item("Level 1", {{"$type", "LevelInTask"}});
  level["children"] = Json::array();
  int n = 0;
  for (bool r : required)
    level["children"].push_back(Item(("Item " + std::to_string(++n)).c_str(), {{"$type", "SelectItem"}, {"Required", r}}));
  Json task = Item("Select Task", {{"$type", "TaskSelect"}});
  task["children"] = Json::array({level});
  return task;
}

struct Case {
  const char* name;
  Json object;
  const char* where;  // empty: it loads
  const char* says;
};

TEST(TaskContentCheckTest, UnsolvableLevelsAreRefusedWithTheFieldNamed) {
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  Json collect = Selection({false});
  collect["components"][0]["$type"] = "TaskCollect";  // a level solved with nothing selected
  const Case cases[] = {
      {"cycling item", Item("Clock", SwitchItem(3, 2)), "", ""},
      {"right frame past the frames", Item("Clock", SwitchItem(3, 3)), "[0].Clock.components[0].SwitchItem.RightFrame",
       "3 is not one of its 3 pictures"},
      {"right frame below zero", Item("Clock", SwitchItem(2, -1)), "[0].Clock.components[0].SwitchItem.RightFrame",
       "-1 is not one of its 2 pictures"},
      {"no frames", Item("Clock", SwitchItem(0, 0)), "[0].Clock.components[0].SwitchItem.Frames", "no pictures"},
      {"selection level", Selection({false, true}), "", ""},
      {"nothing to find", Selection({false, false}),
       "[0].Select Task.children[0].Level 1.components[0].LevelInTask", "\"Level 1\" has nothing to find"},
      {"empty selection level", Selection({}), "[0].Select Task.children[0].Level 1.components[0].LevelInTask",
       "nothing to find"},
      {"collect level without required items", collect, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json objects = Json::array({c.object});
    if (std::string(c.where).empty()) {
      EXPECT_NO_THROW(engine::ReadObjectTrees(objects, "task.prefab.json"));
      continue;
    }
    try {
      engine::ReadObjectTrees(objects, "task.prefab.json");
      ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.rfind("task.prefab.json: " + std::string(c.where) + ": ", 0), 0u) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

}  // namespace
