#pragma once
// Coloured outlines around chosen sprites: a hidden outline camera draws the outlined sprites
// as flat colours into a buffer of the screen's size, and the camera's image gets the outlines
// of those shapes drawn over it.
#include <memory>
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/render/camera_effects.h"
#include "engine/render/material.h"

class Outline;

class OutlineManager : public engine::Behaviour, public engine::ICameraEffects {
  KL_COMPONENT(OutlineManager, engine::Behaviour)

 public:
  static constexpr const char* kOutlineShaderPath = "Mats/OutlineShader";
  static constexpr const char* kOutlineBufferShaderPath = "Mats/OutlineBufferShader";
  static constexpr const char* kOutlineLayer = "Outline";

  std::vector<engine::Ref<Outline>> outlines;
  std::vector<engine::Color> colorused;
  engine::Ref<engine::Camera> MCamera;
  engine::Ref<engine::Camera> OCamera;
  float Thickness = 4;
  float Intensity = 1;
  engine::Color lineColor0{1, 0, 0, 1};
  engine::Color lineColor1{0, 0, 1, 1};
  engine::Color lineColor2{0, 1, 0, 1};
  bool darkOutlines = false;
  float alphaCutoff = 0.5f;
  float vWidth = 0, vHeight = 0;
  engine::Ref<engine::Material> outline0Material, outline1Material, outline2Material, outlineEraseMaterial;
  engine::Ref<engine::Shader> outlineShader, outlineBufferShader;
  engine::Ref<engine::Material> outlineShaderMaterial;
  engine::Ref<engine::RenderTexture> renderTexture;

  void AddOutline(Outline* outline);
  void RemoveOutline(Outline* outline);
  engine::Material* GetMaterialByNbr(int n) const;
  std::unique_ptr<engine::Material> CreateMaterial(engine::Color emissionColor) const;
  void UpdateFromSource();

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnPreCull() override;
  engine::Material* OnRenderImage() override;
  static void Reflect(engine::Reflector<OutlineManager>& r);

 private:
  void SetCompositeProperties();
  void SetUpOutlineCamera();  // copies the main camera's settings, then the buffer's own
  void NewBuffer();
  bool started_ = false;
  // What this manager made; released when it is destroyed.
  std::vector<std::unique_ptr<engine::Material>> ownMaterials_;
  std::unique_ptr<engine::RenderTexture> ownBuffer_;
};
