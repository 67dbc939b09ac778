/*
 * Keeps one process-wide map from a renderer's instance ID to a reference and a copy of its block.
 * SetPropertyBlock sweeps and writes the map, while GetPropertyBlock only reads it.
 */
#include "engine/render/material_property_block.h"

#include <unordered_map>

#include "engine/render/renderer.h"

namespace engine {

namespace {
struct Entry {
  Ref<Renderer> renderer;
  MaterialPropertyBlock block;
};
// Kept beside the renderers rather than in them: few renderers ever carry a block.
std::unordered_map<uint64_t, Entry>& Blocks() {
  static std::unordered_map<uint64_t, Entry> blocks;
  return blocks;
}
}  // namespace

void SetPropertyBlock(Renderer& renderer, const MaterialPropertyBlock& block) {
  auto& blocks = Blocks();
  // Sweeping on each set keeps the map from growing as renderers come and go.
  std::erase_if(blocks, [](const auto& e) { return !e.second.renderer; });
  blocks[renderer.GetInstanceID()] = Entry{Ref<Renderer>(&renderer), block};
}

MaterialPropertyBlock GetPropertyBlock(const Renderer& renderer) {
  const auto& blocks = Blocks();
  auto it = blocks.find(renderer.GetInstanceID());
  // An entry can outlive its renderer until the next set, so finding the key is not enough.
  if (it == blocks.end() || !it->second.renderer) return {};
  return it->second.block;
}

}  // namespace engine
