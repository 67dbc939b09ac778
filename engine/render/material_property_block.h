#pragma once
// Per-renderer values laid over its material (e.g. one atlas cell's "_MainTex_ST" on meshes that
// share a material), so changing one renderer's look leaves the shared material alone.
#include <map>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Renderer;

class MaterialPropertyBlock {
 public:
  void SetVector(const std::string& name, Vector4 v) { vectors_[name] = v; }
  // Unset vectors read as zero.
  Vector4 GetVector(const std::string& name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vector4(0) : it->second;
  }
  bool HasVector(const std::string& name) const { return vectors_.count(name) != 0; }
  bool isEmpty() const { return vectors_.empty(); }
  void Clear() { vectors_.clear(); }

 private:
  std::map<std::string, Vector4> vectors_;
};

// The renderer's block: setting replaces it whole; a renderer that never got one, or is gone,
// reads as an empty block. Blocks of destroyed renderers are dropped.
void SetPropertyBlock(Renderer& renderer, const MaterialPropertyBlock& block);
MaterialPropertyBlock GetPropertyBlock(const Renderer& renderer);

}  // namespace engine
