#include "engine/desktop/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/content/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_graphic.h"
#include "engine/ui/rounded_corners.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh_3d.h"

namespace engine::desktop {
namespace {

const char* kSpriteVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() { vUv = aUv; vColor = aColor; gl_Position = uViewProj * vec4(aPos, 1.0); }
)";
const char* kSpriteFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv) * vColor; }
)";
const char* kLitVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
out vec3 vNormal;
out vec3 vWorld;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = uNormalMat * aNormal;
  gl_Position = uViewProj * w;
}
)";
// Two-sided Lambert: the normal is turned towards the viewer, so winding never matters.
const char* kLitFs = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uCamPos;
out vec4 oColor;
void main() {
  vec3 n = normalize(vNormal);
  if (dot(n, uCamPos - vWorld) < 0.0) n = -n;
  float lambert = max(dot(n, -uLightDir), 0.0);
  oColor = vec4(uColor.rgb * (0.35 + 0.65 * lambert), uColor.a);
}
)";

// A fixed sun from above, front and left.
const Vector3 kLightDir = glm::normalize(Vector3(0.4f, -1.0f, 0.6f));

// Nine pieces of `r` cut at the borders (left, bottom, right, top); empty pieces are skipped.
void NineSlice(Rect r, Vector4 border, Rect uv, Vector4 uvBorder,
               const std::function<void(Rect, Rect)>& piece) {
  float sx = border.x + border.z > r.width && border.x + border.z > 0 ? r.width / (border.x + border.z) : 1;
  float sy = border.y + border.w > r.height && border.y + border.w > 0 ? r.height / (border.y + border.w) : 1;
  float xs[4] = {r.x, r.x + border.x * sx, r.x + r.width - border.z * sx, r.x + r.width};
  float ys[4] = {r.y, r.y + border.y * sy, r.y + r.height - border.w * sy, r.y + r.height};
  float us[4] = {uv.x, uv.x + uvBorder.x, uv.x + uv.width - uvBorder.z, uv.x + uv.width};
  float vs[4] = {uv.y, uv.y + uvBorder.y, uv.y + uv.height - uvBorder.w, uv.y + uv.height};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      piece({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
            {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
    }
}

Vector3 Apply(const Matrix4& m, float x, float y, float z = 0) { return Vector3(m * Vector4(x, y, z, 1)); }

uint32_t Rgb(const Color& c) {
  auto b = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return b(c.r) << 16 | b(c.g) << 8 | b(c.b);
}

size_t HashMesh(const Mesh& m) {
  size_t h = m.vertices.size() * 1315423911u + m.triangles.size();
  for (const Vector3& v : m.vertices)
    for (int i = 0; i < 3; ++i) h = h * 31 + std::hash<float>{}(v[i]);
  for (int t : m.triangles) h = h * 31 + size_t(t);
  return h;
}

}  // namespace

Matrix4 CameraViewProjection(const Camera& cam, float aspect) {
  const Transform* t = cam.transform();
  Matrix4 view = glm::inverse(glm::translate(Matrix4(1.0f), t->position()) * glm::mat4_cast(t->rotation()));
  float n = cam.nearClipPlane, f = cam.farClipPlane;
  if (f - n <= 0) f = n + 1;
  Matrix4 p(0.0f);
  if (cam.orthographic) {
    float size = cam.orthographicSize != 0 ? cam.orthographicSize : 1;
    p[0][0] = 1 / (size * aspect);
    p[1][1] = 1 / size;
    p[2][2] = 2 / (f - n);
    p[3][2] = -(f + n) / (f - n);
    p[3][3] = 1;
  } else {
    float th = std::tan(cam.fieldOfView * 0.5f * kDeg2Rad);
    if (th <= 0) th = 1;
    p[0][0] = 1 / (th * aspect);
    p[1][1] = 1 / th;
    p[2][2] = (f + n) / (f - n);
    p[2][3] = 1;  // w = depth along +Z
    p[3][2] = -2 * f * n / (f - n);
  }
  return p * view;
}

GlRenderer::GlRenderer(std::string fontFile) : text_(std::move(fontFile)) {}

GlRenderer::~GlRenderer() {
  for (auto& [k, e] : meshes_) {
    glDeleteBuffers(1, &e.vbo);
    glDeleteVertexArrays(1, &e.vao);
  }
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
}

bool GlRenderer::Init() {
  if (!sprite_.Build(kSpriteVs, kSpriteFs) || !lit_.Build(kLitVs, kLitFs)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(5 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

void GlRenderer::EnsureTarget(int w, int h) {
  if (fbo_ && w == w_ && h == h_) return;
  if (!fbo_) {
    glGenFramebuffers(1, &fbo_);
    glGenTextures(1, &color_);
    glGenRenderbuffers(1, &depthStencil_);
  }
  w_ = w;
  h_ = h;
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("Desktop renderer: the offscreen framebuffer is incomplete");
}

void GlRenderer::SetState(GLuint texture, Stencil stencil) {
  if (texture == batchTex_ && stencil == batchStencil_) return;
  Flush();
  batchTex_ = texture;
  batchStencil_ = stencil;
}

void GlRenderer::Flush() {
  if (batch_.size() > batchStart_)
    commands_.push_back({batchStart_, batch_.size() - batchStart_, batchTex_, batchStencil_, viewProj_});
  batchStart_ = batch_.size();
}

void GlRenderer::Submit() {
  Flush();
  if (!commands_.empty()) {
    // One upload per submit: small per-draw uploads cost llvmpipe a buffer allocation each.
    glUseProgram(sprite_.id());
    glUniform1i(sprite_.Uniform("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch_.size() * sizeof(Vertex)), batch_.data(), GL_STREAM_DRAW);
    GLint vpLoc = sprite_.Uniform("uViewProj");
    const Matrix4* lastVp = nullptr;
    for (const Command& c : commands_) {
      if (!lastVp || *lastVp != c.viewProj) glUniformMatrix4fv(vpLoc, 1, GL_FALSE, &c.viewProj[0][0]);
      lastVp = &c.viewProj;
      glBindTexture(GL_TEXTURE_2D, c.texture);
      if (c.stencil == Stencil::Off) {
        glDisable(GL_STENCIL_TEST);
      } else if (c.stencil == Stencil::Write) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      } else {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(c.stencil == Stencil::Inside ? GL_EQUAL : GL_NOTEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      }
      glDrawArrays(GL_TRIANGLES, GLint(c.first), GLsizei(c.count));
      if (c.stencil == Stencil::Write) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    glDisable(GL_STENCIL_TEST);
  }
  commands_.clear();
  batch_.clear();
  batchStart_ = 0;
}

void GlRenderer::Quad(const Vector3 p[4], Vector2 uv0, Vector2 uv1, const Color& c) {
  Vector2 uv[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
  for (int i : {0, 1, 2, 0, 2, 3})
    batch_.push_back({p[i].x, p[i].y, p[i].z, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a});
}

void GlRenderer::Triangle(const Vector3 p[3], const Vector2 uv[3], const Color c[3]) {
  for (int i = 0; i < 3; ++i)
    batch_.push_back({p[i].x, p[i].y, p[i].z, uv[i].x, uv[i].y, c[i].r, c[i].g, c[i].b, c[i].a});
}

void GlRenderer::Render(int width, int height) {
  ++frame_;
  EnsureTarget(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width, height);
  Camera* cam = Camera::main();
  Color bg = cam ? cam->backgroundColor : Color{0, 0, 0, 1};
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClearStencil(0);
  glClearDepth(1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  batchTex_ = 0;
  batchStencil_ = Stencil::Off;
  batch_.clear();
  commands_.clear();
  batchStart_ = 0;

  float aspect = float(width) / float(height);
  if (cam) {
    viewProj_ = CameraViewProjection(*cam, aspect);
    DrawMasks();
    Vector3 camPos = cam->transform()->position();
    for (Renderer* r : BuildDrawList(cam)) {
      if (auto* s = dynamic_cast<SpriteRenderer*>(r)) DrawSprite(*s);
      else if (auto* l = dynamic_cast<LineRenderer*>(r)) DrawLine(*l);
      else if (auto* p = dynamic_cast<ParticleSystem*>(r)) DrawParticles(*p);
      else if (auto* m = dynamic_cast<MeshRenderer*>(r)) DrawMesh(*m, camPos);
    }
    DrawWorldTexts(height);
    Submit();
  }

  // Screen-space canvases: world units are pixels, origin bottom-left.
  Matrix4 screen = glm::ortho(0.0f, float(width), 0.0f, float(height), -1.0f, 1.0f);
  std::vector<Canvas*> roots;
  for (Canvas* c : GameObject::FindObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* c : roots) {
    if (c->renderMode == RenderMode::WorldSpace && !cam) continue;
    DrawCanvas(*c, c->renderMode == RenderMode::WorldSpace ? CameraViewProjection(*cam, aspect) : screen);
  }

  textures_.EndFrame();
  text_.EndFrame();
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.lastFrame > 600) {
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteVertexArrays(1, &it->second.vao);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }

  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

engine::Bitmap GlRenderer::ReadPixels() const {
  if (!fbo_) return {};
  std::vector<uint8_t> px(size_t(w_) * size_t(h_) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  engine::Bitmap out(w_, h_);
  auto& dst = out.Pixels();
  size_t row = size_t(w_) * 4;
  for (int y = 0; y < h_; ++y)
    std::copy_n(px.begin() + std::ptrdiff_t(size_t(h_ - 1 - y) * row), row, dst.begin() + std::ptrdiff_t(size_t(y) * row));
  for (size_t i = 3; i < dst.size(); i += 4) dst[i] = 255;
  return out;
}

// Mask boxes go into the stencil buffer; masked sprites then test against it, which matches
// SpriteMask::IsVisibleAt (any live mask's world box).
void GlRenderer::DrawMasks() {
  for (SpriteMask* m : GameObject::FindObjectsOfType<SpriteMask>()) {
    if (!m->enabled() || !m->sprite) continue;
    SetState(textures_.White(), Stencil::Write);
    Bounds b = m->bounds();
    Vector3 lo = b.min(), hi = b.max();
    float z = b.center.z;
    Vector3 p[4] = {{lo.x, lo.y, z}, {hi.x, lo.y, z}, {hi.x, hi.y, z}, {lo.x, hi.y, z}};
    Quad(p, {0, 0}, {1, 1}, Color::white());
  }
}

void GlRenderer::DrawSprite(SpriteRenderer& s) {
  Sprite* sp = s.sprite.get();
  if (!sp) return;
  GlTexture tex = textures_.Get(sp->texture.get());
  if (!tex.id) return;
  Stencil st = s.maskInteraction == SpriteMaskInteraction::VisibleInsideMask    ? Stencil::Inside
               : s.maskInteraction == SpriteMaskInteraction::VisibleOutsideMask ? Stencil::Outside
                                                                                : Stencil::Off;
  SetState(tex.id, st);
  Vector2 size = s.size();
  Vector2 pivot = sp->pivot;
  Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  float tw = float(tex.width), th = float(tex.height);
  Rect uv{sp->rect.x / tw, sp->rect.y / th, sp->rect.width / tw, sp->rect.height / th};
  Matrix4 m = s.transform()->localToWorldMatrix();
  float fx = s.flipX ? -1.0f : 1.0f, fy = s.flipY ? -1.0f : 1.0f;  // mirror about the pivot
  Color c = s.finalColor();
  auto piece = [&](Rect r, Rect u) {
    Vector3 p[4] = {Apply(m, fx * r.x, fy * r.y), Apply(m, fx * (r.x + r.width), fy * r.y),
                    Apply(m, fx * (r.x + r.width), fy * (r.y + r.height)), Apply(m, fx * r.x, fy * (r.y + r.height))};
    Quad(p, {u.x, u.y}, {u.x + u.width, u.y + u.height}, c);
  };
  Vector4 border = sp->border;
  if (s.drawMode == SpriteDrawMode::Sliced && border != Vector4(0) && sp->pixelsPerUnit > 0)
    NineSlice(local, border / sp->pixelsPerUnit, uv, {border.x / tw, border.y / th, border.z / tw, border.w / th}, piece);
  else
    piece(local, uv);
}

// World-space labels over the scene's sprites: a line is fontSize * characterSize / 100 units
// high, centred on the label's position, rendered at the pixel size it covers on screen.
void GlRenderer::DrawWorldTexts(int height) {
  for (TextMesh3D* t : GameObject::FindObjectsOfType<TextMesh3D>()) {
    if (!t->isActiveAndEnabled() || t->text.empty() || t->color.a <= 0) continue;
    Matrix4 m = t->transform()->localToWorldMatrix();
    float lineUnits = float(t->fontSize) * t->characterSize / 100.0f;
    glm::vec4 a = viewProj_ * m * glm::vec4(0, 0, 0, 1), b = viewProj_ * m * glm::vec4(0, lineUnits, 0, 1);
    if (a.w == 0 || b.w == 0) continue;
    float pixels = std::abs(b.y / b.w - a.y / a.w) * 0.5f * float(height);
    int px = std::clamp(int(std::lround(pixels)), 1, 512);
    TextPicture pic = text_.Get(t->text, px, Rgb(t->color), 0, 1);
    if (!pic.id) continue;
    float unitsPerPixel = lineUnits / float(px);
    float w = float(pic.width) * unitsPerPixel, h = float(pic.height) * unitsPerPixel;
    SetState(pic.id, Stencil::Off);
    Vector3 p[4] = {Apply(m, -w / 2, -h / 2), Apply(m, w / 2, -h / 2), Apply(m, w / 2, h / 2), Apply(m, -w / 2, h / 2)};
    Quad(p, {0, 1}, {1, 0}, {1, 1, 1, t->color.a});
  }
}

void GlRenderer::DrawLine(LineRenderer& l) {
  std::vector<Vector3> pts = l.WorldPositions();
  if (l.loop && pts.size() > 2) pts.push_back(pts.front());
  if (pts.size() < 2) return;
  SetState(textures_.White(), Stencil::Off);
  float total = 0;
  for (size_t i = 1; i < pts.size(); ++i) total += glm::length(pts[i] - pts[i - 1]);
  float run = 0;
  for (size_t i = 1; i < pts.size(); ++i) {
    Vector3 a = pts[i - 1], b = pts[i];
    float len = glm::length(b - a);
    if (len <= 0) continue;
    float t0 = total > 0 ? run / total : 0, t1 = total > 0 ? (run + len) / total : 1;
    run += len;
    Vector3 n = glm::normalize(Vector3(-(b.y - a.y), b.x - a.x, 0));
    if (!std::isfinite(n.x)) n = Vector3(0, 1, 0);
    Vector3 na = n * (l.WidthAt(t0) * 0.5f), nb = n * (l.WidthAt(t1) * 0.5f);
    Color ca = l.ColorAt(t0) * l.materialColor, cb = l.ColorAt(t1) * l.materialColor;
    Vector2 uv[3] = {{0, 0}, {0, 0}, {0, 0}};
    Vector3 t1p[3] = {a - na, b - nb, b + nb};
    Color t1c[3] = {ca, cb, cb};
    Triangle(t1p, uv, t1c);
    Vector3 t2p[3] = {a - na, b + nb, a + na};
    Color t2c[3] = {ca, cb, ca};
    Triangle(t2p, uv, t2c);
  }
}

// The particle model has only a count, so particles are small squares at fixed pseudo-random
// spots inside the emitter's shape.
void GlRenderer::DrawParticles(ParticleSystem& ps) {
  SetState(textures_.White(), Stencil::Off);
  Vector3 centre = ps.transform()->position();
  Color c = ps.startColor * ps.materialColor;
  const float h = 0.05f;
  for (int i = 0; i < ps.particleCount(); ++i) {
    auto rnd = [i](uint32_t salt) {
      uint32_t x = uint32_t(i) * 2654435761u ^ salt;
      x ^= x >> 15;
      x *= 2246822519u;
      x ^= x >> 13;
      return float(x % 10000) / 10000.0f - 0.5f;
    };
    Vector3 p = centre + Vector3(rnd(1), rnd(2), 0) * ps.shapeScale;
    Vector3 q[4] = {p + Vector3(-h, -h, 0), p + Vector3(h, -h, 0), p + Vector3(h, h, 0), p + Vector3(-h, h, 0)};
    Quad(q, {0, 0}, {1, 1}, c);
  }
}

void GlRenderer::DrawMesh(MeshRenderer& r, const Vector3& camPos) {
  const Mesh* mesh = r.mesh();
  if (!mesh) return;
  Submit();
  MeshEntry& e = meshes_[mesh->GetInstanceID()];
  e.lastFrame = frame_;
  size_t h = HashMesh(*mesh);
  if (!e.vao || e.hash != h) {
    // Flat normals per face: meshes carry positions and triangles only.
    std::vector<float> data;
    std::vector<int> tris = mesh->ValidTriangles();
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      Vector3 a = mesh->vertices[size_t(tris[i])], b = mesh->vertices[size_t(tris[i + 1])],
              c = mesh->vertices[size_t(tris[i + 2])];
      Vector3 n = glm::cross(b - a, c - a);
      float len = glm::length(n);
      n = len > 0 ? n / len : Vector3(0, 1, 0);
      for (const Vector3& v : {a, b, c}) data.insert(data.end(), {v.x, v.y, v.z, n.x, n.y, n.z});
    }
    if (!e.vao) {
      glGenVertexArrays(1, &e.vao);
      glGenBuffers(1, &e.vbo);
      glBindVertexArray(e.vao);
      glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(0));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    }
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    e.count = int(data.size() / 6);
    e.hash = h;
  }
  if (e.count == 0) return;
  Matrix4 model = r.transform()->localToWorldMatrix();
  glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
  glUseProgram(lit_.id());
  glUniformMatrix4fv(lit_.Uniform("uViewProj"), 1, GL_FALSE, &viewProj_[0][0]);
  glUniformMatrix4fv(lit_.Uniform("uModel"), 1, GL_FALSE, &model[0][0]);
  glUniformMatrix3fv(lit_.Uniform("uNormalMat"), 1, GL_FALSE, &normalMat[0][0]);
  Color c = r.materialColor;
  glUniform4f(lit_.Uniform("uColor"), c.r, c.g, c.b, c.a);
  glUniform3f(lit_.Uniform("uLightDir"), kLightDir.x, kLightDir.y, kLightDir.z);
  glUniform3f(lit_.Uniform("uCamPos"), camPos.x, camPos.y, camPos.z);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glBindVertexArray(e.vao);
  glDrawArrays(GL_TRIANGLES, 0, e.count);
  glDisable(GL_DEPTH_TEST);
}

namespace {
void CollectGraphics(GameObject* g, std::vector<Graphic*>& out) {
  if (!g->activeInHierarchy()) return;
  for (Graphic* gr : g->GetComponents<Graphic>()) out.push_back(gr);
  for (const auto& ch : g->children()) CollectGraphics(ch.get(), out);
}
}  // namespace

void GlRenderer::DrawCanvas(Canvas& c, const Matrix4& vp) {
  Flush();
  viewProj_ = vp;
  worldCanvas_ = c.renderMode == RenderMode::WorldSpace;
  std::vector<Graphic*> graphics;
  CollectGraphics(c.gameObject(), graphics);
  for (Graphic* g : graphics)
    if (g->isActiveAndEnabled()) DrawGraphic(*g);
  Submit();
}

void GlRenderer::DrawGraphic(Graphic& g) {
  auto* rt = g.rectTransform();
  if (!rt) return;
  auto* cr = g.GetComponent<CanvasRenderer>();
  if (cr && cr->cull) return;
  Color col = g.drawColor();
  col.a = g.EffectiveAlpha() * g.tint().a;
  if (col.a <= 0) return;
  Matrix4 m = rt->localToWorldMatrix();

  if (auto* img = dynamic_cast<engine::Image*>(&g)) {
    Rect r = img->drawRect();
    Sprite* sp = img->sprite.get();
    GlTexture tex = sp ? textures_.Get(sp->texture.get()) : GlTexture{};
    if (sp && !tex.id) return;
    SetState(sp ? tex.id : textures_.White(), Stencil::Off);
    Rect uv{0, 0, 1, 1};
    if (sp) uv = {sp->rect.x / tex.width, sp->rect.y / tex.height, sp->rect.width / tex.width, sp->rect.height / tex.height};
    auto piece = [&](Rect q, Rect u) {
      Vector3 p[4] = {Apply(m, q.x, q.y), Apply(m, q.x + q.width, q.y), Apply(m, q.x + q.width, q.y + q.height),
                      Apply(m, q.x, q.y + q.height)};
      Quad(p, {u.x, u.y}, {u.x + u.width, u.y + u.height}, col);
    };
    if (img->type == ImageType::Filled) {
      // Horizontal fill from the left edge.
      r.width *= img->fillAmount();
      uv.width *= img->fillAmount();
      if (r.width > 0) piece(r, uv);
    } else if (img->type == ImageType::Sliced && sp && sp->border != Vector4(0) && sp->pixelsPerUnit > 0) {
      Vector4 b = sp->border;
      NineSlice(r, b * (100.0f / sp->pixelsPerUnit), uv,
                {b.x / tex.width, b.y / tex.height, b.z / tex.width, b.w / tex.height}, piece);
    } else if (auto* rc = g.GetComponent<RoundedCorners>(); rc && rc->enabled() && img->type == ImageType::Simple) {
      // A fan from the centre over the rounded outline, the texture mapped by position.
      std::vector<Vector2> outline = RoundedRectOutline(r, rc->Radii());
      auto uvAt = [&](Vector2 q) {
        return Vector2(uv.x + (q.x - r.x) / std::max(r.width, 1e-6f) * uv.width,
                       uv.y + (q.y - r.y) / std::max(r.height, 1e-6f) * uv.height);
      };
      Vector2 centre(r.x + r.width / 2, r.y + r.height / 2);
      Color cs[3] = {col, col, col};
      for (size_t i = 0; i < outline.size(); ++i) {
        Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        Vector3 p[3] = {Apply(m, centre.x, centre.y), Apply(m, a.x, a.y), Apply(m, b.x, b.y)};
        Vector2 t[3] = {uvAt(centre), uvAt(a), uvAt(b)};
        Triangle(p, t, cs);
      }
    } else {
      piece(r, uv);
    }
    return;
  }

  if (auto* text = dynamic_cast<engine::Text*>(&g)) {
    std::string s = text->supportRichText ? Text::StripRichText(text->text()) : text->text();
    if (s.empty()) return;
    Rect r = rt->rect();
    // Screen pixels per unit of the label's rectangle: a canvas in the world is seen through the camera.
    float scale = std::abs(rt->lossyScale().y);
    if (worldCanvas_) {
      glm::vec4 a = viewProj_ * m * glm::vec4(0, 0, 0, 1), b = viewProj_ * m * glm::vec4(0, 1, 0, 1);
      scale = a.w != 0 && b.w != 0 ? std::abs(b.y / b.w - a.y / a.w) * 0.5f * float(h_) : 0.f;
    }
    if (scale <= 0) return;
    int a = int(text->alignment);
    int col3 = a % 3, row3 = a / 3;  // 0 upper/left, 1 middle/centre, 2 lower/right
    int px = std::max(1, int(std::lround(float(text->fontSize) * scale)));
    int wrap = text->wrapping ? std::max(1, int(r.width * scale)) : 0;
    TextPicture pic = text_.Get(s, px, Rgb(col), wrap, col3);
    if (!pic.id) return;
    float w = float(pic.width) / scale, h = float(pic.height) / scale;
    float x = col3 == 0 ? r.x : col3 == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    float y = row3 == 0 ? r.y + r.height - h : row3 == 1 ? r.y + (r.height - h) * 0.5f : r.y;
    x = std::round(x * scale) / scale;  // whole pixels keep glyphs sharp
    y = std::round(y * scale) / scale;
    SetState(pic.id, Stencil::Off);
    Vector3 p[4] = {Apply(m, x, y), Apply(m, x + w, y), Apply(m, x + w, y + h), Apply(m, x, y + h)};
    Quad(p, {0, 1}, {1, 0}, {1, 1, 1, col.a});  // the picture's rows are top first
    return;
  }

  if (auto* mg = dynamic_cast<MeshGraphic*>(&g)) {
    const UiMesh& mesh = mg->mesh();
    Texture2D* texture = mg->meshTexture();
    GlTexture tex = texture ? textures_.Get(texture) : GlTexture{};
    bool textured = tex.id != 0 && mesh.uv0.size() == mesh.vertices.size();
    SetState(textured ? tex.id : textures_.White(), Stencil::Off);
    float alphaScale = g.color.a > 0 ? col.a / g.color.a : 0;
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
      Vector3 p[3];
      Vector2 uv[3] = {{0, 0}, {0, 0}, {0, 0}};
      Color c[3];
      bool ok = true;
      for (int k = 0; k < 3; ++k) {
        int idx = mesh.triangles[i + size_t(k)];
        if (idx < 0 || size_t(idx) >= mesh.vertices.size()) {
          ok = false;
          break;
        }
        Vector2 v = mesh.vertices[size_t(idx)];
        p[k] = Apply(m, v.x, v.y);
        if (textured) uv[k] = mesh.uv0[size_t(idx)];
        c[k] = size_t(idx) < mesh.colors.size() ? mesh.colors[size_t(idx)] : g.color;
        c[k].a *= alphaScale;
      }
      if (ok) Triangle(p, uv, c);
    }
  }
}

}  // namespace engine::desktop
