/*
 * Runs the engine without a window by resetting its shared state, installing content and advancing
 * Runtime by a chosen time step. That state is process-wide, so hosts alive together share it, and
 * destroying one resets the engine under the other.
 */
#include "engine/host/headless_host.h"

#include <filesystem>

#include "engine/content/object_file.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/scene_manager.h"

namespace engine {

std::vector<std::function<void(const Json&, const std::string&)>>& BuildSettingReaders() {
  // Built on first call, so static initialisers in other sources can add readers whatever order
  // they run in.
  static std::vector<std::function<void(const Json&, const std::string&)>> readers;
  return readers;
}

bool InstallContent(const std::string& contentRoot) {
  Resources::SetContentRoot(contentRoot);
  // The root is captured by value because the builder outlives this call.
  SceneManager::SetSceneBuilder([contentRoot](const std::string& path, int index) {
    return ReadSceneFile((std::filesystem::path(contentRoot) / path).string(), index);
  });
  try {
    Json j = ReadJsonFile((std::filesystem::path(contentRoot) / "build.json").string());
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
      throw ContentError(contentRoot + "/build.json: expected {\"scenes\": [...]}");
    std::vector<std::string> scenes;
    for (const auto& s : j["scenes"]) {
      if (!s.is_string()) throw ContentError(contentRoot + "/build.json: scenes: expected texts");
      scenes.push_back(s.get<std::string>());
    }
    SceneManager::SetBuildList(std::move(scenes));
    for (const auto& reader : BuildSettingReaders()) reader(j, contentRoot + "/build.json");
    return true;
  } catch (const std::exception& e) {
    Log::Error(e.what());
    // A reader that throws also lands here, so the scenes set above are dropped again, while the
    // content root and scene builder stay installed.
    SceneManager::SetBuildList({});
    return false;
  }
}

HeadlessHost::HeadlessHost(const std::string& contentRoot, double frameDelta) : dt_(frameDelta) {
  Runtime::Reset();
  Resources::Reset();
  if (!contentRoot.empty()) InstallContent(contentRoot);
}

HeadlessHost::~HeadlessHost() {
  Runtime::Reset();
  Resources::Reset();
}

void HeadlessHost::Step(int frames) {
  for (int i = 0; i < frames; ++i) Runtime::Step(dt_);
}

void HeadlessHost::StepSeconds(double seconds) {
  // Rounds to the nearest frame, at least one: at 1/60, 0.1 s gives 6 frames and 0.001 s gives 1.
  int n = static_cast<int>(seconds / dt_ + 0.5);
  Step(n < 1 ? 1 : n);
}

void HeadlessHost::StepWith(double dt, int frames) {
  for (int i = 0; i < frames; ++i) Runtime::Step(dt);
}

}  // namespace engine
