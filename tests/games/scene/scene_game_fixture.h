#pragma once
// Scene games on their own real scenes: the task fixture's clock, backend and player, a scene
// of the build list opened on the headless host, and taps and typing through the event system.
#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input_feed.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/input_field.h"
#include "tests/games/tasks/task_fixture.h"

namespace scene_test {

class SceneGameFixture : public tasks_test::TaskFixture {
 protected:
  // Opens the scene and steps until it is the active one.
  void OpenScene(const std::string& name) {
    engine::SceneManager::LoadSceneAsync(name);
    ASSERT_TRUE(kl::test::PumpUntil(host, [&name] {
      auto* s = engine::SceneManager::GetActiveScene();
      return s && s->name() == name;
    }, 60)) << name << " did not open";
    host.Step();
  }
  static engine::GameObject* Find(const std::string& path) {
    engine::GameObject* g = engine::GameObject::Find(path);
    EXPECT_NE(g, nullptr) << path;
    return g;
  }
  void TapUi(engine::GameObject* g) {
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->activeInHierarchy()) << g->name() << " is not shown";
    kl::test::TapRect(host, g);
  }
  // Selects the field with a tap, clears it and types the text as keys would.
  void Type(engine::GameObject* field, const std::string& typed) {
    TapUi(field);
    field->GetComponent<engine::InputField>()->setText("");
    engine::InputFeed::AddText(typed);
    host.Step();
    ASSERT_EQ(field->GetComponent<engine::InputField>()->text(), typed);
  }
};

}  // namespace scene_test
