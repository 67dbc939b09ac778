#pragma once
// Draws the engine's rendering model with OpenGL 3.3 core into an offscreen framebuffer, then
// shows it: the main camera's draw list (sprites with masks, lines, particles, lit meshes), then
// the UI canvases by sorting order.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/desktop/gl_program.h"
#include "engine/desktop/text_cache.h"
#include "engine/desktop/texture_cache.h"
#include "engine/desktop/world_layer.h"
#include "engine/image/bitmap.h"
#include "engine/render/light.h"

namespace engine {
class Camera;
class Canvas;
class Graphic;
class LineRenderer;
class Material;
class Mesh;
class RenderTexture;
class Renderer;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace engine::desktop {

// The shaders the host draws by name.
inline constexpr const char* kOutlineBufferShader = "Hidden/OutlineBuffer";
inline constexpr const char* kOutlineShader = "Hidden/Outline";

// View-projection of a camera for a width/height aspect (+Z forward, left-handed).
Matrix4 CameraViewProjection(const Camera& camera, float aspect);

class GlRenderer {
 public:
  explicit GlRenderer(std::string fontFile);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  bool Init();  // needs a current GL context; false (logged) when shaders fail
  // Draws one frame of width x height pixels and copies it to the current default framebuffer;
  // false when the frame would be the last one again: then nothing is drawn and the last picture
  // stays (in the offscreen buffer and on the screen).
  bool Render(int width, int height);
  // The next Render draws whatever it finds (the window's pixels were lost, e.g. on expose).
  void Invalidate() {
    force_ = true;
    world_.Forget();
    presented_.clear();
    for (auto& [id, target] : targets_) target.signature = 0;
    overlaySig_ = 0;
    lastStepsValid_ = false;
    shadowKey_.clear();  // the shadow maps too
    stillKey_.clear();
    movingValid_ = false;
  }
  // How many frames old the window's back buffer is (0: unknown), asked before each Render.
  void SetBackBufferAge(int age) { backAge_ = age; }
  // Pixels copied to the window since the start.
  uint64_t copiedPixels() const { return copiedPixels_; }
  // Frames Render kept since the start.
  uint64_t framesKept() const { return kept_; }
  // Pixels of the world's meshes drawn since the start (whole frames when none are kept).
  uint64_t worldPixelsDrawn() const { return worldPixels_; }
  // The last frame's pixels, rows top first, opaque.
  engine::Bitmap ReadPixels() const;
  bool fontAvailable() { return text_.fontAvailable(); }
  size_t meshesOnGpu() const { return meshes_.size(); }

 private:
  struct Vertex {
    float x, y, z, u, v, r, g, b, a;
  };
  enum class Stencil { Off, Inside, Outside, Write };
  // A scissor box in pixels (x, y, w, h); a negative width clips nothing.
  using ClipBox = std::array<int, 4>;
  static constexpr ClipBox kNoClip{0, 0, -1, -1};
  // A run of batched vertices drawn with one texture, stencil use, view-projection and clip.
  struct Command {
    size_t first, count;
    GLuint texture;
    Stencil stencil;
    Matrix4 viewProj;
    float cutoff;  // >= 0: a flat shape cut at this alpha
    ClipBox clip;  // a UI rect mask's
  };

  // One frame's work: drawn, or only looked at (dry_) for its signature.
  void Compose(Camera* cam, int width, int height, bool effects);
  // Adds bytes to the frame's signature: everything that reaches the GL draws goes through it.
  void Mix(const void* p, size_t bytes);
  template <class T>
  void MixValue(const T& v) { Mix(&v, sizeof v); }
  uint64_t Uploads() const { return textures_.uploads() + meshUploads_; }
  void EnsureTarget(int w, int h);
  void ClearFrame();
  void SetState(GLuint texture, Stencil stencil, float cutoff = -1);
  void Flush();   // ends the current run as a command
  void Submit();  // uploads the frame's vertices once and draws the recorded commands
  void DrawBatch(const std::vector<Command>& commands, const std::vector<Vertex>& vertices);
  // Draws the recorded 2D frame, only inside what changed since the last one unless `whole`;
  // false when nothing that shows changed.
  bool Replay(int width, int height, bool whole);
  // The pixel box (x, y, w, h) covering every triangle that differs from the last recorded
  // frame, old and new places; false when the frames differ in shape (then all is drawn).
  bool Damage(int width, int height, int box[4]) const;
  struct Recorded;
  // Widens lo/hi (pixels) over the triangles of `now` that differ from `was`, old and new places;
  // false when the two differ in shape or a changed one reaches behind the eye.
  static bool BatchDamage(const Recorded& now, const Recorded& was, int width, int height, float lo[2], float hi[2],
                          bool& any);
  // A 3D frame is deferred: its picture is not started until all of it is known. What goes over
  // the kept world (batches, the outline picture) is recorded as steps, and the frame's end draws
  // only the boxes that changed since the last frame when the rest of the last picture stands.
  // Anything that must draw into the frame at once settles it: the frame is then drawn whole.
  void Settle();
  void FinishFrame(int width, int height);
  void LayOverlay(const PixelBox& box);  // the outline picture over the frame inside box
  TextPicture Text(const std::string& s, int px, uint32_t rgb, int wrap, int align, float richUnitPx);
  void EndFrame(int width, int height);  // caches' upkeep, then the copy to the screen
  void Quad(const Vector3 p[4], Vector2 uv0, Vector2 uv1, const Color& c);
  void Triangle(const Vector3 p[3], const Vector2 uv[3], const Color c[3]);

  void DrawMasks();
  void DrawSprite(SpriteRenderer& s);
  void DrawWorldTexts(int height);
  void DrawLine(LineRenderer& l);
  void DrawParticles(ParticleSystem& p);
  struct MeshEntry;
  // A draw list's mesh renderer with what each pass of the frame reads of it, found once.
  struct FrameMesh {
    MeshRenderer* r = nullptr;  // null: not a mesh, or nothing of it to draw; handle-guard: one frame's list
    MeshEntry* e = nullptr;
    uint64_t meshId = 0;
    Matrix4 model{1};
  };
  std::vector<FrameMesh> MeshesOf(const std::vector<Renderer*>& list);  // one for each of the list
  // The sun's direction and colour, and its shadow map drawn when the quality setting allows.
  void SetUpLight(const Camera& camera, float aspect, const std::vector<FrameMesh>& meshes);
  // Draws the mesh renderers meshes[first, last) through viewProj_. Runs of opaque ones go nearest
  // first, so the depth test spares the software renderer the shading of hidden pixels; the
  // picture is the one of the list's order. Meshes wholly outside the view are skipped, and so
  // are the faces of a closed mesh turned from the eye (HiddenFaces).
  void DrawMeshes(const std::vector<FrameMesh>& meshes, size_t first, size_t last, const Vector3& cameraPos);
  // Whether the run of meshes the list starts with (meshes[0, last)) is drawn into the world's
  // kept buffer (bound on true), and the boxes of it to draw again; false when that buffer
  // cannot be had.
  bool KeptWorld(const std::vector<FrameMesh>& meshes, size_t last, const Vector3& cameraPos,
                 const std::vector<uint64_t>& seeThrough, std::vector<WorldLayer::Box>& redraw, bool& whole);
  WorldLayer world_;
  bool worldPass_ = false;  // the main camera's list is being drawn and may keep its meshes
  uint64_t worldPixels_ = 0;
  bool worldDepth_ = false;  // the kept meshes' depth is yet to be copied for later ones
  // What the last presented frames changed (newest first), for the copy to the window.
  std::vector<std::vector<PixelBox>> presented_;
  int presentedW_ = 0, presentedH_ = 0;
  int backAge_ = 0;
  std::vector<PixelBox> copyBoxes_;  // what the frame being ended changed; empty: all of it
  uint64_t copiedPixels_ = 0;
  void DrawCanvas(Canvas& c, const Matrix4& screen);
  void DrawGraphic(Graphic& g);

  // The lit program for one shadow mode, with its uniforms' places; the textured one lays a
  // material's picture over each face.
  struct LitProgram {
    GlProgram program;
    GLint viewProj = -1, model = -1, normalMat = -1, color = -1, lightDir = -1, lightColor = -1, camPos = -1,
          shadowStrength = -1, lightViewProj = -1, shadowTexel = -1, shadowMap = -1, tex = -1, lo = -1, size = -1,
          texRect = -1;
    bool tried = false;
    bool Build(int shadowMode, bool textured = false);
    bool Ready(int shadowMode, bool textured);  // built on the first call only
  };
  GlProgram sprite_, depth_, outline_, blur_, copy_, boxCopy_;
  GLuint boxVao_ = 0, boxVbo_ = 0;  // the quads of CopyBoxes
  // Copies boxes of a texture as large as the frame into the same pixels of drawFbo, in one
  // draw; blits them from readFbo when the program cannot be built. What it changes of the GL
  // state it sets back, but for the bound framebuffer, program, buffer and vertex array.
  void CopyBoxes(GLuint readFbo, GLuint source, GLuint drawFbo, const std::vector<PixelBox>& boxes, int width,
                 int height);
  LitProgram lit_[3];  // by LightShadows
  LitProgram litTextured_[3];
  GLint depthViewProj_ = -1, depthModel_ = -1;
  GLuint quadVao_ = 0, quadVbo_ = 0;  // the full-screen quad of image effects
  GLuint vao_ = 0, vbo_ = 0;
  GLuint fbo_ = 0, color_ = 0, depthStencil_ = 0;
  int w_ = 0, h_ = 0;
  bool targetDepth_ = false;  // the frame's buffer holds depth too, once a composed frame needed it
  std::vector<Vertex> batch_;
  std::vector<Command> commands_;
  size_t batchStart_ = 0;
  GLuint batchTex_ = 0;
  Stencil batchStencil_ = Stencil::Off;
  float batchCutoff_ = -1;
  ClipBox batchClip_ = kNoClip;
  ClipBox clip_ = kNoClip;        // of the graphic being drawn
  const int* damage_ = nullptr;  // the box a partial replay draws in
  Matrix4 viewProj_{1.0f};
  bool worldCanvas_ = false;  // the canvas being drawn stands in the world, seen through the camera
  Matrix4 model_{1.0f};  // local-to-world of the object whose vertices are being added

  struct MeshEntry {
    GLuint vao = 0, vbo = 0;
    int count = 0;
    size_t hash = 0;
    uint64_t lastFrame = 0, checkedFrame = 0;
    Vector3 lo{0}, hi{0};  // local box of the uploaded triangles
    int winding = 0;       // ClosedWinding of its triangles
  };
  // The faces of the mesh drawn through `mvp` that cannot show (GL_FRONT, GL_BACK), or 0;
  // `beyondNear`: its whole box lies in front of the eye, beyond the near plane.
  static GLenum HiddenFaces(const MeshEntry& e, const Matrix4& mvp, bool beyondNear);
  // Render textures drawn into by cameras, by the texture's instance.
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0, revision = -1;
    uint64_t lastFrame = 0;
    Rect drawn{0, 0, 0, 0};  // pixels holding what was last drawn into it
    uint64_t signature = 0;  // of the sprites last drawn into it; 0: drawn afresh next time
  };
  Target* TargetOf(const RenderTexture& texture);  // null (logged) when it cannot be drawn into
  void DeleteTarget(Target& t);
  void RenderToTexture(Camera& camera);
  void ImageEffect(Material& material);
  void Blur(int width, int height);  // the world's image, before the canvases go over it
  GLuint blurFbo_[2] = {0, 0}, blurTex_[2] = {0, 0};
  int blurW_ = 0, blurH_ = 0;
  // The outline effect's lines as last drawn, and what they were drawn from.
  GLuint overlayFbo_ = 0, overlayTex_ = 0;
  int overlayW_ = 0, overlayH_ = 0;
  uint64_t overlaySig_ = 0;
  bool overlayBroken_ = false;
  std::unordered_map<uint64_t, Target> targets_;
  std::set<std::string> unknownEffects_;

  // The mesh's buffers, made or refreshed for its present vertices (checked once a frame); null
  // when it has no triangle.
  MeshEntry* Prepared(const Mesh& mesh);
  // Frees the buffers of meshes that are gone or long unused.
  void DropMeshes();
  std::unordered_map<uint64_t, MeshEntry> meshes_;
  // Normalized device box of the meshes drawn since reset; all of it when one reaches behind the eye.
  Vector2 meshLo_{1e30f}, meshHi_{-1e30f};

  static constexpr int kShadowMapSize = 1024;
  static constexpr float kShadowDistance = 70;  // of the camera's view, in world units
  static constexpr float kShadowReach = 40;     // towards the sun beyond the view, for casters
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  // What the shadow map was drawn from (light box, casters' meshes and places): the same key
  // keeps the map, any change draws it again.
  std::vector<uint32_t> shadowKey_, shadowKeyNext_;
  // The casters that stood still since the previous frame, in a depth map of their own.
  GLuint stillFbo_ = 0, stillTex_ = 0;
  std::vector<uint32_t> stillKey_, stillKeyNext_;
  struct CasterState {
    Matrix4 model{1.0f};
    uint64_t mesh = 0, hash = 0, frame = 0;
  };
  std::unordered_map<uint64_t, CasterState> casterStates_;  // by renderer
  // The shadow map's texels the moving casters covered when it was last drawn, joined.
  std::vector<PixelBox> moving_;
  static constexpr int kCasterNear = 8;       // texels between two boxes of casters joined as one
  static constexpr size_t kCasterCopies = 24;  // boxes of the still casters' depth copied at most
  bool movingValid_ = false;
  bool shadowBroken_ = false;
  LightShadows shadows_ = LightShadows::None;
  Matrix4 lightViewProj_{1.0f};
  Vector3 lightDir_{0, -1, 0};
  Vector3 lightColor_{1, 1, 1};
  float shadowStrength_ = 0;
  uint64_t frame_ = 0;
  // What decides whether a frame can keep the last picture: the signature of what it would draw
  // (vertices, textures, programs' inputs, the shadow casters), compared with the last drawn one.
  bool dry_ = false;          // Compose only signs the frame
  bool inRender_ = false;
  bool force_ = true;
  bool drawnOutside_ = false;  // a camera drew into a texture between frames
  bool lastChanged_ = true;    // the last drawn frame differed from the one before it
  uint64_t sig_ = 0, lastSig_ = 0;
  uint64_t meshUploads_ = 0;
  uint64_t kept_ = 0;
  bool last3D_ = false;    // the last drawn frame had meshes, blur or effects
  bool drewMeshes_ = false, blurred_ = false;
  Color frameBg_{0, 0, 0, 1}, lastBg_{0, 0, 0, 1};
  // The 2D frame's batches as composed, and the last drawn one's.
  struct Recorded {
    std::vector<Command> commands;
    std::vector<Vertex> vertices;
  };
  std::vector<Recorded> stream_, lastStream_;
  // A deferred frame's step: a batch, or the outline picture laid over `overlay` (no commands).
  struct Step {
    Recorded batch;
    PixelBox overlay{0, 0, 0, 0};
    uint64_t sig = 0;  // the overlay's picture, or the texts' of the batch; 0: drawn afresh
  };
  std::vector<Step> steps_, lastSteps_;
  size_t stepCount_ = 0, lastStepCount_ = 0;
  bool pending_ = false;         // the frame's picture is not started: steps are recorded
  bool worldPending_ = false;    // the kept world is yet to go under them
  bool toTexture_ = false;       // a camera draws into a texture: its batches are drawn at once
  bool lastStepsValid_ = false;  // the frame buffer holds the picture of lastSteps_
  bool frameWhole_ = true;       // this frame is drawn whole whatever it keeps
  std::vector<PixelBox> worldBoxes_;  // the kept world's boxes drawn again this frame
  bool worldBoxesValid_ = false;      // and not all of it
  std::vector<GLuint> drawnTargets_;  // render textures drawn afresh this frame (colour)
  uint64_t pictureUploads_ = 0;       // the pictures' uploads when the frame began
  uint64_t textSig_ = 0;              // of the texts batched since the last submit
  size_t recorded_ = 0, lastRecorded_ = 0;
  bool lastStreamValid_ = false;
  TextureCache textures_;
  TextCache text_;
};

}  // namespace engine::desktop
