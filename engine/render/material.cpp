/*
 * Looks up named material properties in one map per type, lists what a material file can author,
 * and builds materials and off-screen textures at run time. The header's setters create the
 * entries that the getters here find. The getters never insert, so reading an unset name leaves
 * HasProperty false for it. As the maps are separate, one name can hold a float and a colour at
 * once.
 */
#include "engine/render/material.h"

#include "engine/content/serialize.h"

namespace engine {

KL_REGISTER(Shader)
KL_REGISTER(Material)
KL_REGISTER(RenderTexture)

void Shader::Reflect(Reflector<Shader>& r) { r.Field("shaderName", &Shader::shaderName); }

// Textures and keywords are not listed, so they come from SetTexture and EnableKeyword at run
// time.
void Material::Reflect(Reflector<Material>& r) {
  r.Field("shader", &Material::shader)
      .Field("renderQueue", &Material::renderQueue)
      .Field("floats", &Material::floats_)
      .Field("ints", &Material::ints_)
      .Field("colors", &Material::colors_);
}

std::unique_ptr<Material> Material::Create(Shader* s) {
  auto m = std::make_unique<Material>();
  m->shader = s;
  // A null shader is accepted. The name copied is the shader asset's own, not the shaderName the
  // host draws by.
  m->setName(s ? s->name() : "Material");
  return m;
}

float Material::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

int Material::GetInt(const std::string& name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

Color Material::GetColor(const std::string& name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color{0, 0, 0, 0} : it->second;
}

Asset* Material::GetTexture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.get();
}

bool Material::HasProperty(const std::string& name) const {
  return floats_.count(name) || ints_.count(name) || colors_.count(name) || textures_.count(name);
}

std::string Material::shaderName() const {
  const Shader* s = shader.get();
  return s ? s->shaderName : "";
}

std::unique_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depth) {
  auto t = std::make_unique<RenderTexture>();
  t->width = width;
  t->height = height;
  t->depth = depth;
  t->setName("RenderTexture");
  return t;
}

}  // namespace engine
