#pragma once
// What a component on a camera's object may add to that camera's drawing: work just before the
// camera picks what it draws, and a material through which its finished image is copied.
namespace engine {

class Material;

class ICameraEffects {
 public:
  virtual ~ICameraEffects() = default;
  virtual void OnPreCull() {}
  // The material the image goes through (null: unchanged). Its shader names the pass.
  virtual Material* OnRenderImage() { return nullptr; }
};

}  // namespace engine
