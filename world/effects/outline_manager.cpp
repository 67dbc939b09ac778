/*
 * Draws the registered outlines in two camera hooks. OnPreCull gives each outlined renderer a flat
 * material and the outline layer, renders them through a second, disabled camera into an offscreen
 * buffer and puts the originals back; OnRenderImage then hands that buffer to the composite
 * material. Both hooks wait for started_, which Start sets once shaders, materials, camera and
 * buffer have been set up. Update replaces the buffer when the screen size changes. ownBuffer_ and
 * ownMaterials_ hold what was made here, while the handles beside them only point at it.
 */
#include "world/effects/outline_manager.h"

#include <algorithm>

#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/layer_mask.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "world/effects/outline.h"

KL_REGISTER(OutlineManager)

void OutlineManager::Reflect(engine::Reflector<OutlineManager>& r) {
  r.Field("MCamera", &OutlineManager::MCamera)
      .Field("Thickness", &OutlineManager::Thickness)
      .Field("Intensity", &OutlineManager::Intensity)
      .Field("lineColor0", &OutlineManager::lineColor0)
      .Field("lineColor1", &OutlineManager::lineColor1)
      .Field("lineColor2", &OutlineManager::lineColor2)
      .Field("darkOutlines", &OutlineManager::darkOutlines)
      .Field("alphaCutoff", &OutlineManager::alphaCutoff)
      .Field("outlineShader", &OutlineManager::outlineShader)
      .Field("outlineBufferShader", &OutlineManager::outlineBufferShader);
}

void OutlineManager::AddOutline(Outline* outline) {
  if (outline == nullptr) return;
  // An outline must be listed once. A second entry would make OnPreCull save the swapped material
  // and layer as the originals, and the restore would then leave the sprite in its outline colour.
  for (const auto& o : outlines)
    if (o.get() == outline) return;
  outlines.emplace_back(outline);
}

void OutlineManager::RemoveOutline(Outline* outline) {
  std::erase_if(outlines, [outline](const engine::Ref<Outline>& o) { return o.get() == outline; });
}

// Every number other than 0 and 1 gives the third material, so a colour of 2, 7 or -1 ends up the
// same and no index can run out of range.
engine::Material* OutlineManager::GetMaterialByNbr(int n) const {
  if (n == 1) return outline1Material.get();
  if (n == 0) return outline0Material.get();
  return outline2Material.get();
}

// The caller owns the result. Start passes it to ownMaterials_ and keeps only a handle.
std::unique_ptr<engine::Material> OutlineManager::CreateMaterial(engine::Color emissionColor) const {
  auto m = engine::Material::Create(outlineBufferShader.get());
  m->SetColor("_Color", emissionColor);
  m->SetInt("_SrcBlend", 5);   // source alpha
  m->SetInt("_DstBlend", 10);  // one minus source alpha
  m->SetInt("_ZWrite", 0);
  m->DisableKeyword("_ALPHATEST_ON");
  m->EnableKeyword("_ALPHABLEND_ON");
  m->DisableKeyword("_ALPHAPREMULTIPLY_ON");
  m->renderQueue = 3000;
  return m;
}

// Copies the fields into the composite material. Start makes the one call, so a field changed
// later does not reach the material by itself.
void OutlineManager::SetCompositeProperties() {
  engine::Material* m = outlineShaderMaterial.get();
  if (m == nullptr) return;
  // Thickness is given in thousandths: the default 4 becomes 0.004 on both axes.
  m->SetFloat("_LineThicknessX", Thickness / 1000.0f);
  m->SetFloat("_LineThicknessY", Thickness / 1000.0f);
  m->SetFloat("_LineIntensity", Intensity);
  // The shader's properties count from one and the fields from zero, so lineColor0 goes to
  // _LineColor1.
  m->SetColor("_LineColor1", lineColor0);
  m->SetColor("_LineColor2", lineColor1);
  m->SetColor("_LineColor3", lineColor2);
  m->SetInt("_Dark", darkOutlines ? 1 : 0);
}

void OutlineManager::SetUpOutlineCamera() {
  engine::Camera* main = MCamera.get();
  engine::Camera* o = OCamera.get();
  if (main == nullptr || o == nullptr) return;
  // The copy has to come first, since it would overwrite the settings made below.
  o->CopyFrom(*main);
  // Disabled so that it draws only through the explicit Render call in OnPreCull.
  o->setEnabled(false);
  o->backgroundColor = {0, 0, 0, 0};
  // Only this layer is drawn, which is why OnPreCull moves the outlined objects onto it for the
  // render.
  o->cullingMask = engine::LayerMask::GetMask({kOutlineLayer});
  // The buffer already has the main camera's pixel size, so the view fills all of it even where
  // the main camera covers just a part of the screen.
  o->rect = {0, 0, 1, 1};
  o->targetTexture = renderTexture.get();
}

void OutlineManager::NewBuffer() {
  if (ownBuffer_) ownBuffer_->Release();
  engine::Camera* main = MCamera.get();
  const int w = main ? main->pixelWidth() : engine::Screen::width();
  const int h = main ? main->pixelHeight() : engine::Screen::height();
  // The assignment destroys the previous buffer, so each handle to it has to be pointed at the new
  // one below.
  ownBuffer_ = engine::RenderTexture::Create(w, h, 16);
  ownBuffer_->setName("Outline Buffer");
  renderTexture = ownBuffer_.get();
  // Because the target is set here as well, NewBuffer and SetUpOutlineCamera can run in either
  // order: Update and UpdateFromSource use opposite ones and both end with the camera on the new
  // buffer.
  if (engine::Camera* o = OCamera.get()) o->targetTexture = renderTexture.get();
}

void OutlineManager::Start() {
  vWidth = static_cast<float>(engine::Screen::width());
  vHeight = static_cast<float>(engine::Screen::height());
  // A shader that is already set wins over the one at the default path.
  if (!outlineShader) outlineShader = engine::Resources::Load<engine::Shader>(kOutlineShaderPath);
  if (!outlineBufferShader) outlineBufferShader = engine::Resources::Load<engine::Shader>(kOutlineBufferShaderPath);
  if (!outlineShader || !outlineBufferShader)
    engine::Log::Errorf("OutlineManager: the outline shaders \"{}\" and \"{}\" are missing; no outline is drawn",
                        kOutlineShaderPath, kOutlineBufferShaderPath);
  // Takes ownership and returns the plain pointer for the handle. Growth of the vector moves the
  // unique_ptrs, not the materials, so earlier pointers stay valid.
  auto keep = [this](std::unique_ptr<engine::Material> m) {
    ownMaterials_.push_back(std::move(m));
    return ownMaterials_.back().get();
  };
  // A material that is already set is used as it is and never enters ownMaterials_, so OnDestroy
  // will not free it.
  if (!outlineShaderMaterial) outlineShaderMaterial = keep(engine::Material::Create(outlineShader.get()));
  SetCompositeProperties();
  if (!outlineEraseMaterial) outlineEraseMaterial = keep(CreateMaterial({0, 0, 0, 0}));
  if (!outline0Material) outline0Material = keep(CreateMaterial(lineColor0));
  if (!outline1Material) outline1Material = keep(CreateMaterial(lineColor1));
  if (!outline2Material) outline2Material = keep(CreateMaterial(lineColor2));
  for (engine::Material* m : {outline0Material.get(), outline1Material.get(), outline2Material.get()})
    if (m) m->SetFloat("_AlphaCutoff", alphaCutoff);

  engine::Camera* own = GetComponent<engine::Camera>();
  // A camera on this object comes before the global main camera. With neither, no outline camera
  // is made here.
  MCamera = own ? own : engine::Camera::main();
  if (!OCamera && MCamera) {
    engine::GameObject* g = engine::GameObject::Create("Outline Camera");
    g->transform()->SetParent(MCamera->transform(), false);
    OCamera = g->AddComponent<engine::Camera>();
  }
  SetUpOutlineCamera();
  NewBuffer();
  started_ = true;
  // Comes last so that the outlines are initialised when the materials and the buffer are in
  // place.
  for (Outline* o : engine::GameObject::FindObjectsOfType<Outline>()) o->Initialise();
}

void OutlineManager::Update() {
  const auto w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // Comparing floats exactly works here because both sides are converted from whole pixel counts
  // in the same way.
  if (w == vWidth && h == vHeight) return;
  vWidth = w;
  vHeight = h;
  SetUpOutlineCamera();
  NewBuffer();
}

void OutlineManager::UpdateFromSource() {
  NewBuffer();
  SetUpOutlineCamera();
}

void OutlineManager::OnPreCull() {
  engine::Camera* o = OCamera.get();
  if (!started_ || o == nullptr || !outlineBufferShader) return;
  const int layer = engine::LayerMask::NameToLayer(kOutlineLayer);
  if (layer < 0) {
    engine::Log::Errorf("OutlineManager: the project has no \"{}\" layer; no outline is drawn", kOutlineLayer);
    // Clearing the flag makes this error appear once instead of on every frame, and it also turns
    // OnRenderImage off.
    started_ = false;
    return;
  }
  // Outlines destroyed without being disabled are still listed: their handles read as gone.
  for (const auto& ref : outlines) {
    Outline* outline = ref.get();
    if (outline == nullptr) continue;
    auto* r = outline->GetComponent<engine::Renderer>();
    if (r == nullptr) continue;
    // The originals have to be saved before the swap below, since the second loop restores from
    // them.
    outline->originalMaterial = r->sharedMaterial.get();
    outline->originalLayer = outline->gameObject()->layer();
    r->sharedMaterial = outline->eraseRenderer ? outlineEraseMaterial.get() : GetMaterialByNbr(outline->color);
    outline->gameObject()->setLayer(layer);
  }
  // The swapped materials and layers are needed for this call alone; the loop after it takes them
  // back.
  o->Render();
  for (const auto& ref : outlines) {
    Outline* outline = ref.get();
    if (outline == nullptr) continue;
    if (auto* r = outline->GetComponent<engine::Renderer>()) r->sharedMaterial = outline->originalMaterial.get();
    outline->gameObject()->setLayer(outline->originalLayer);
  }
}

engine::Material* OutlineManager::OnRenderImage() {
  engine::Material* m = outlineShaderMaterial.get();
  if (!started_ || m == nullptr || !outlineShader) return nullptr;
  // Bound on every call because NewBuffer may have replaced the texture since the last one.
  m->SetTexture("_OutlineSource", renderTexture.get());
  return m;
}

void OutlineManager::OnDestroy() {
  if (ownBuffer_) ownBuffer_->Release();
  ownBuffer_.reset();
  // Frees the materials made in Start; the handles are cleared afterwards so that none is left
  // pointing at them.
  ownMaterials_.clear();
  renderTexture = nullptr;
  outline0Material = outline1Material = outline2Material = outlineEraseMaterial = outlineShaderMaterial = nullptr;
  outlineShader = outlineBufferShader = nullptr;
}
