/*
 * Counts, per texture instance id, how often its pixels were rewritten, in one map shared by all
 * callers.
 */
#include "engine/render/texture_revisions.h"

#include <unordered_map>

#include "engine/content/assets.h"

namespace engine {

namespace {
std::unordered_map<uint64_t, uint64_t>& Table() {
  // Never freed, so the map still works for destructors that run at process exit.
  static auto* t = new std::unordered_map<uint64_t, uint64_t>();
  return *t;
}
}  // namespace

void TextureRevisions::Bump(const Texture2D& texture) { ++Table()[texture.GetInstanceID()]; }

uint64_t TextureRevisions::Of(uint64_t instanceId) {
  auto it = Table().find(instanceId);
  return it == Table().end() ? 0 : it->second;
}

void TextureRevisions::Forget(uint64_t instanceId) { Table().erase(instanceId); }

}  // namespace engine
