#include "engine/content/asset_use.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/content/assets.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

namespace {
struct Entry {
  Ref<Asset> asset;
  std::vector<uint64_t> scenes;  // few: the scenes loaded at once
  int grace = -1;                // frames left before release; -1 while in use or untouched
};
struct State {
  std::unordered_map<uint64_t, Entry> entries;  // by the asset's instance id
  std::map<uint64_t, AssetUse::Releaser> releasers;
  uint64_t nextReleaser = 1;
  uint64_t epoch = 1;
};
// Never destroyed: renderers and audio services may leave it from other static destructors.
State& S() {
  static State* s = new State();
  return *s;
}

// Decoded data that can be read again from a file.
bool Reloadable(const Asset* a) {
  if (!a || a->resourcePath.empty()) return false;
  if (auto* t = dynamic_cast<const Texture2D*>(a)) return !t->file.empty();
  if (auto* c = dynamic_cast<const AudioClip*>(a)) return !c->file.empty();
  return false;
}

Entry* Find(const Asset* a) {
  if (!a) return nullptr;
  auto it = S().entries.find(a->GetInstanceID());
  return it == S().entries.end() ? nullptr : &it->second;
}

Entry& Take(Asset* a) {
  Entry& e = S().entries[a->GetInstanceID()];
  if (!e.asset) e.asset = Ref<Asset>(a);
  return e;
}

void Release(Asset& a) {
  // Releasers first: the renderer may still look at the pixels' size.
  std::vector<AssetUse::Releaser> fns;
  for (auto& [id, fn] : S().releasers) fns.push_back(fn);
  for (auto& fn : fns) fn(a);
  if (auto* t = dynamic_cast<Texture2D*>(&a)) std::vector<uint8_t>().swap(t->pixels);
}
}  // namespace

void AssetUse::Mark(Asset* asset, uint64_t scene) {
  if (!Reloadable(asset)) return;
  Entry& e = Take(asset);
  e.grace = -1;
  if (scene && std::find(e.scenes.begin(), e.scenes.end(), scene) == e.scenes.end()) e.scenes.push_back(scene);
}

void AssetUse::Track(Asset* asset) {
  if (!Reloadable(asset)) return;
  Take(asset);
}

void AssetUse::SceneUnloaded(uint64_t scene) {
  ++S().epoch;
  for (auto& [id, e] : S().entries) {
    std::erase(e.scenes, scene);
    if (e.scenes.empty() && e.grace < 0) e.grace = kGraceFrames;
  }
}

void AssetUse::Tick() {
  auto& entries = S().entries;
  std::vector<Ref<Asset>> due;
  for (auto it = entries.begin(); it != entries.end();) {
    Entry& e = it->second;
    if (!e.asset) {  // the asset itself is gone
      it = entries.erase(it);
      continue;
    }
    if (e.grace >= 0 && e.scenes.empty() && e.grace-- == 0) {
      due.push_back(e.asset);
      it = entries.erase(it);
      continue;
    }
    ++it;
  }
  if (due.empty()) return;
  for (auto& r : due)
    if (Asset* a = r.get()) Release(*a);
#ifdef __GLIBC__
  // The freed pictures leave holes all over the heap that malloc keeps for itself; a scene's
  // worth of them is worth handing back.
  malloc_trim(0);
#endif
}

uint64_t AssetUse::AddReleaser(Releaser fn) {
  const uint64_t id = S().nextReleaser++;
  S().releasers[id] = std::move(fn);
  return id;
}

void AssetUse::RemoveReleaser(uint64_t id) { S().releasers.erase(id); }

size_t AssetUse::Users(const Asset* asset) {
  const Entry* e = Find(asset);
  return e ? e->scenes.size() : 0;
}

bool AssetUse::Pending(const Asset* asset) {
  const Entry* e = Find(asset);
  return e && e->grace >= 0;
}

uint64_t AssetUse::Epoch() { return S().epoch; }

void AssetUse::Reset() { S().entries.clear(); }

}  // namespace engine
