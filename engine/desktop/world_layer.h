#pragma once
// The world's lit meshes kept in a buffer of their own between frames. While the view, the light
// and the frame's size stay the same, a frame draws again only the boxes around the meshes that
// changed (moved, turned, recoloured, came or went), at their old and new places, together with
// the ground their shadows fall on; the rest of the buffer is the last frame's picture. The
// software renderer then shades a few thousand pixels where it shaded the whole screen.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/desktop/pixel_box.h"

namespace engine::desktop {

class WorldLayer {
 public:
  using Box = PixelBox;
  // One mesh renderer of the frame, seen or not (it still throws its shadow).
  struct Mesh {
    uint64_t id;      // the renderer's
    Matrix4 model;    // local to world
    Vector3 lo, hi;   // its mesh's local box
    uint64_t look;    // everything else that decides its pixels and its shadow
  };
  // The sun, when the meshes throw shadows.
  struct Sun {
    Vector3 direction;  // normalised, towards the ground
    float blur;         // world units a shadow's edge may spread
  };

  WorldLayer() = default;
  ~WorldLayer();
  WorldLayer(const WorldLayer&) = delete;
  WorldLayer& operator=(const WorldLayer&) = delete;

  // The boxes to draw again this frame (none when nothing changed), sets `whole` when all of it
  // must be. `key` is what the whole picture depends on (view, light, size, background, the
  // order of see-through meshes). The states are taken as drawn: draw the boxes, or Forget().
  std::vector<Box> Damage(const std::vector<uint32_t>& key, const std::vector<Mesh>& meshes, const Matrix4& viewProj,
                          int width, int height, const Sun* sun, bool& whole);
  // The pixel box a local box covers through viewProj, padded; empty when it is out of the view.
  static Box ScreenBox(const Matrix4& viewProj, const Matrix4& model, const Vector3& lo, const Vector3& hi, int width,
                       int height);

  // Makes (for this size) and binds the buffer; false (logged once) when it cannot be made.
  bool Bind(int width, int height);
  GLuint fbo() const { return fbo_; }
  GLuint color() const { return color_; }  // a texture of the buffer's size
  void Forget() { valid_ = false; }  // the next frame draws all of it
  void Release();                    // frees the buffer; the next frame draws all of it
  // Frames since the buffer was last drawn into; it is released after a while unused.
  void Age();

 private:
  struct State {
    Matrix4 model;
    Vector3 lo, hi;
    uint64_t look = 0, epoch = 0;
  };
  // The pixels a mesh and its shadow cover.
  void Footprint(const State& s, const Matrix4& viewProj, int width, int height, const Sun* sun, float floor,
                 std::vector<Box>& out, bool& whole) const;

  std::unordered_map<uint64_t, State> states_;
  std::vector<uint32_t> key_;
  uint64_t epoch_ = 0;
  bool valid_ = false;
  bool broken_ = false;
  int unused_ = 0;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int w_ = 0, h_ = 0;
};

}  // namespace engine::desktop
