/*
 * Holds the project's layers in one shared State, filled from build settings or by Set and
 * searched by name or ID. Set numbers values afresh by position but takes each ID from a map that
 * outlives the list, so a stored ID keeps its meaning when layers are reordered. Reset drops that
 * map too.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/content/context.h"
#include "engine/host/headless_host.h"

namespace engine {
namespace {

// Starts with "Default" in both layers and ids, so lookups work before the first Set.
struct State {
  std::vector<SortingLayer> layers{{"Default", 0, 0}};
  std::map<std::string, int> ids{{"Default", 0}};  // kept across Set so IDs stay fixed
  std::set<std::string> reported;
};

State& S() {
  static State s;
  return s;
}

// The result points into layers, so it must not be kept across Set or Reset.
const SortingLayer* FindLayer(const std::string& name) {
  for (const auto& l : S().layers)
    if (l.name == name) return &l;
  return nullptr;
}

// build.json may list the project's layers in draw order ("sortingLayers").
const bool kReadsBuildSettings = [] {
  BuildSettingReaders().push_back([](const Json& j, const std::string& file) {
    std::vector<std::string> names;
    if (j.contains("sortingLayers")) {
      if (!j["sortingLayers"].is_array()) throw ContentError(file + ": sortingLayers: expected texts");
      for (const auto& l : j["sortingLayers"]) {
        if (!l.is_string()) throw ContentError(file + ": sortingLayers: expected texts");
        names.push_back(l.get<std::string>());
      }
    }
    // Runs without the key too; the empty list then leaves just "Default".
    SortingLayers::Set(names);
  });
  return true;
}();

}  // namespace

void SortingLayers::Set(const std::vector<std::string>& names) {
  State& s = S();
  std::vector<std::string> order;
  // {"Back"} becomes Default 0, Back 1, while {"Back", "Default"} keeps its own order.
  if (std::find(names.begin(), names.end(), "Default") == names.end()) order.push_back("Default");
  for (const auto& n : names) {
    if (n.empty() || std::find(order.begin(), order.end(), n) != order.end()) {
      Log::Errorf("SortingLayers: skipped empty or repeated layer name \"{}\"", n);
      continue;
    }
    order.push_back(n);
  }
  s.layers.clear();
  for (size_t i = 0; i < order.size(); ++i) {
    auto it = s.ids.find(order[i]);
    // Set never removes from ids, so its size is the next free ID. With Default 0 and Back 1
    // known, setting {"Front"} gives Front ID 2 but value 1.
    if (it == s.ids.end()) it = s.ids.emplace(order[i], static_cast<int>(s.ids.size())).first;
    s.layers.push_back({order[i], it->second, static_cast<int>(i)});
  }
  // Names unknown to the new list may be logged once more.
  s.reported.clear();
}

const std::vector<SortingLayer>& SortingLayers::All() { return S().layers; }

bool SortingLayers::Exists(const std::string& name) { return FindLayer(name) != nullptr; }

int SortingLayers::ValueOf(const std::string& name) {
  if (const SortingLayer* l = FindLayer(name)) return l->value;
  // insert reports true just the first time, so repeated lookups do not flood the log.
  if (S().reported.insert(name).second)
    Log::Errorf("SortingLayers: unknown sorting layer \"{}\"; drawing it as \"Default\"", name);
  return FindLayer("Default")->value;
}

int SortingLayers::NameToID(const std::string& name) {
  const SortingLayer* l = FindLayer(name);
  return l ? l->id : 0;
}

// Searches the current layers and not ids, so the ID of a dropped layer gives "".
std::string SortingLayers::IDToName(int id) {
  for (const auto& l : S().layers)
    if (l.id == id) return l.name;
  return "";
}

void SortingLayers::Reset() { S() = State{}; }

}  // namespace engine

namespace engine {
namespace {
// A fresh engine (a new test host) starts from the defaults.
const bool kResetRegistered = (Runtime::AddResetHook([] { SortingLayers::Reset(); }), true);
}  // namespace
}  // namespace engine
