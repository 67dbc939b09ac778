#pragma once
// A shader named by a resource ("Mats/OutlineShader"), and a material: a shader with named
// properties (floats, integers, colours, textures), switched keywords and a render queue. The
// desktop host knows its shaders by name; renderers without a material draw as before. A mesh
// drawn with a material takes its "_Color" (times the renderer's own colour, alpha included) and
// its "_MainTex"; a material file authors the queue and the float, integer and colour properties
// ("colors": {"_Color": [1, 1, 1, 0.35]}).
#include <map>
#include <set>
#include <string>

#include "engine/content/assets.h"
#include "engine/core/math.h"

namespace engine {

class Shader : public Asset {
  KL_ASSET(Shader, Asset)

 public:
  std::string shaderName;  // what the host draws it as, e.g. "Hidden/OutlineBuffer"
  static void Reflect(Reflector<Shader>& r);
};

class Material : public Asset {
  KL_ASSET(Material, Asset)

 public:
  Ref<Shader> shader;
  int renderQueue = 2000;

  // A run-time material of `shader`, owned by the caller.
  static std::unique_ptr<Material> Create(Shader* shader);

  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  void SetInt(const std::string& name, int v) { ints_[name] = v; }
  void SetColor(const std::string& name, Color v) { colors_[name] = v; }
  void SetTexture(const std::string& name, Asset* texture) { textures_[name] = Ref<Asset>(texture); }
  // Unset properties read as 0, clear black and none.
  float GetFloat(const std::string& name) const;
  int GetInt(const std::string& name) const;
  Color GetColor(const std::string& name) const;
  Asset* GetTexture(const std::string& name) const;
  bool HasProperty(const std::string& name) const;

  void EnableKeyword(const std::string& k) { keywords_.insert(k); }
  void DisableKeyword(const std::string& k) { keywords_.erase(k); }
  bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) != 0; }

  // The shader's host name, or "" without a shader.
  std::string shaderName() const;
  static void Reflect(Reflector<Material>& r);

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, int> ints_;
  std::map<std::string, Color> colors_;
  std::map<std::string, Ref<Asset>> textures_;
  std::set<std::string> keywords_;
};

// An off-screen picture a camera can render into: its pixel size and depth bits; the desktop
// host keeps the pixels. A released texture keeps its size and is made again when next drawn.
class RenderTexture : public Asset {
  KL_ASSET(RenderTexture, Asset)

 public:
  int width = 0;
  int height = 0;
  int depth = 16;
  static std::unique_ptr<RenderTexture> Create(int width, int height, int depth);
  void Release() { ++revision_; }
  int revision() const { return revision_; }

 private:
  int revision_ = 0;
};

}  // namespace engine
