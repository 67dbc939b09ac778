// The app shell's windows and portals reach the world's input lock and save files from here, so
// the shell itself never depends on the world.
#include "core/shell/load_to.h"
#include "core/shell/window_creator.h"
#include "world/input_camera/scene_loader.h"
#include "world/input_camera/world_lock.h"
#include "world/save/handler.h"
#include "world/save/saven_load.h"

namespace world::save {
namespace {
const bool kWired = [] {
  core::shell::WindowCreator::onLockInput = [] { Handler::Talk(true); };
  core::shell::WindowCreator::onUnlockInput = [] { Handler::Talk(false); };
  core::shell::LoadTo::onAddButton = [](engine::GameObject* button) { Handler::AddButton(button); };
  core::shell::LoadTo::onSaveData = [] { return SavenLoad::SaveData(); };
  input_camera::WorldLock::talk = [](bool nowTalking) { Handler::Talk(nowTalking); };
  input_camera::SceneLoader::saveWorld = [] { return SavenLoad::SaveData(); };
  return true;
}();
}  // namespace
}  // namespace world::save
