#pragma once
// Assets: data that scenes and templates reference by resource path. Loading a path twice gives
// the same instance, so changes made in memory last for the process.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Asset : public Object {
  KL_ASSET(Asset, Object)

 public:
  // Resource path without extension ("AnswerPopup/RobotRight"); empty for run-time assets.
  std::string resourcePath;
};

// Designer-authored data with reflected fields (a lesson, a category, a localized database).
class ScriptableObject : public Asset {
  KL_ASSET(ScriptableObject, Asset)
};

class Texture2D : public Asset {
  KL_ASSET(Texture2D, Asset)

 public:
  int width = 0;
  int height = 0;
  std::string file;              // image file on disk; empty for run-time textures
  std::vector<uint8_t> pixels;   // RGBA8, rows bottom to top; empty until decoded
  bool Decode();                 // fills pixels from `file`; false (logged) when it cannot

  // Installed by the image service: decodes PNG or JPEG bytes into RGBA8 (rows top to bottom).
  using Decoder = std::function<bool(const std::vector<uint8_t>& bytes, int& w, int& h, std::vector<uint8_t>& rgba,
                                     std::string& error)>;
  static void SetDecoder(Decoder d);
  static bool DecodeBytes(const std::vector<uint8_t>& bytes, int& w, int& h, std::vector<uint8_t>& rgba,
                          std::string& error);
};

class Sprite : public Asset {
  KL_ASSET(Sprite, Asset)

 public:
  Ref<Texture2D> texture;
  Rect rect;                    // pixels in the texture
  Vector2 pivot{0.5f, 0.5f};    // normalised in the rect
  float pixelsPerUnit = 100;
  Vector4 border{0, 0, 0, 0};   // left, bottom, right, top in pixels (sliced drawing)

  // Natural size in world units.
  Vector2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

  static Sprite* Create(Texture2D* tex, Rect rect, Vector2 pivot, float pixelsPerUnit = 100);
  static void Reflect(Reflector<Sprite>& r);
};

class AudioClip : public Asset {
  KL_ASSET(AudioClip, Asset)

 public:
  std::string file;
  float length = 0;  // seconds
  int frequency = 44100;
  int channels = 2;
};

// A template: an object tree kept out of every scene, copied by Instantiate.
class Template : public Asset {
  KL_ASSET(Template, Asset)

 public:
  GameObject* root() const { return root_.get(); }
  void SetRoot(std::unique_ptr<GameObject> r) { root_ = std::move(r); }
  ~Template() override;

 private:
  std::unique_ptr<GameObject> root_;
};

}  // namespace engine
