#pragma once
// The host for tests, benchmarks and tools: a fresh engine on a simulated clock, stepped by hand.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/type_info.h"

namespace engine {

class HeadlessHost {
 public:
  // contentRoot: the folder with build.json, Scenes/ and Resources/ ("" keeps the current one).
  explicit HeadlessHost(const std::string& contentRoot = "", double frameDelta = 1.0 / 60.0);
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  void Step(int frames = 1);
  void StepSeconds(double seconds);  // whole frames of frameDelta
  void StepWith(double dt, int frames = 1);
  double frameDelta() const { return dt_; }

 private:
  double dt_;
};

// Reads <root>/build.json ({"scenes": ["Scenes/Start.scene.json", ...]}), installs the scene
// builder and the resource root. False (logged) when the build list cannot be read.
bool InstallContent(const std::string& contentRoot);

// Services that take settings of their own from build.json add a reader here (from a static
// initialiser); each is called with the whole file and its name, and throws ContentError on a
// wrong value.
std::vector<std::function<void(const Json&, const std::string&)>>& BuildSettingReaders();

}  // namespace engine
