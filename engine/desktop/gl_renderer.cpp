#include "engine/desktop/gl_renderer.h"

#include "engine/desktop/closed_mesh.h"
#include "engine/desktop/mesh_look.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

#include "engine/content/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/device/device.h"
#include "engine/render/camera_effects.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_effects.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_revisions.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rounded_corners.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh_3d.h"
#include "engine/ui/ui_gradient.h"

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
uniform float uCutoff;
out vec4 oColor;
void main() {
  vec4 t = texture(uTex, vUv);
  if (uCutoff < 0.0) {
    oColor = t * vColor;
  } else {
    // A flat shape for an off-screen buffer: the colour wherever the picture is solid enough.
    if (t.a < uCutoff) discard;
    oColor = vColor;
  }
}
)";
// Outlines around the shapes of an outline buffer, over the image: a pixel outside every shape
// takes the line colour of the nearest shape within the line's thickness.
const char* kOutlineVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
out vec2 vUv;
void main() { vUv = aPos * 0.5 + 0.5; gl_Position = vec4(aPos, 0.0, 1.0); }
)";
const char* kOutlineFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uThickness;
uniform float uIntensity;
uniform vec4 uLine[3];
uniform int uDark;
out vec4 oColor;
void main() {
  if (texture(uSource, vUv).a > 0.0) discard;
  vec4 best = vec4(0.0);
  for (int ring = 1; ring <= 3; ++ring)
    for (int k = 0; k < 8; ++k) {
      float a = 0.7853982 * float(k);
      vec4 s = texture(uSource, vUv + vec2(cos(a), sin(a)) * uThickness * (float(ring) / 3.0));
      if (s.a > best.a) best = s;
    }
  if (best.a <= 0.0) discard;
  vec3 line = uLine[0].rgb;
  float d = distance(best.rgb, uLine[0].rgb);
  for (int i = 1; i < 3; ++i)
    if (distance(best.rgb, uLine[i].rgb) < d) { d = distance(best.rgb, uLine[i].rgb); line = uLine[i].rgb; }
  float a = clamp(best.a * uIntensity, 0.0, 1.0);
  oColor = uDark != 0 ? vec4(0.0, 0.0, 0.0, a) : vec4(line, a);
}
)";
// A kept picture laid over the frame as it stands.
const char* kCopyFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
out vec4 oColor;
void main() { oColor = texture(uSource, vUv); }
)";
// Pixels copied as they stand: each box's quad reads its source at its own pixel. The pixel
// comes from the quad, not gl_FragCoord: in a blurred frame over the kept town the software
// renderer gave gl_FragCoord the window's rows, upside down.
const char* kBoxCopyVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
uniform vec2 uSize;
out vec2 vPixel;
void main() {
  vPixel = aPos;
  gl_Position = vec4(aPos / uSize * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* kBoxCopyFs = R"(#version 330 core
in vec2 vPixel;
uniform sampler2D uSource;
out vec4 oColor;
void main() { oColor = texelFetch(uSource, ivec2(floor(vPixel)), 0); }
)";
// One direction of a separable Gaussian blur (nine taps).
const char* kBlurFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 oColor;
void main() {
  float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
  vec3 c = texture(uSource, vUv).rgb * w[0];
  for (int i = 1; i < 5; ++i) {
    c += texture(uSource, vUv + uStep * float(i)).rgb * w[i];
    c += texture(uSource, vUv - uStep * float(i)).rgb * w[i];
  }
  oColor = vec4(c, 1.0);
}
)";
const char* kLitVsBody = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec3 vLight;
#if TEXTURED
out vec3 vLocal;
out vec3 vLocalNormal;
#endif
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
#if TEXTURED
  vLocal = aPos;
  vLocalNormal = aNormal;
#endif
  vNormal = uNormalMat * aNormal;
  // The light's projection is orthographic, so its place interpolates exactly across a triangle.
  vLight = (uLightViewProj * w).xyz * 0.5 + 0.5;
  gl_Position = uViewProj * w;
}
)";
// Two-sided Lambert: the normal is turned towards the viewer, so winding never matters. The
// sun's share is taken off where the shadow map holds something nearer to the light: one tap
// for hard shadows, four filtered taps for soft ones. One program per shadow mode: the software
// renderer runs both sides of a branch, so the taps of an unused mode would cost every pixel.
const char* kLitFsBody = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec3 vLight;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uCamPos;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;
#if TEXTURED
// The picture lies over each face seen along the mesh's own axis nearest its normal, stretched
// across the mesh's box; uTexRect places it in its GL texture (offset, scale).
in vec3 vLocal;
in vec3 vLocalNormal;
uniform sampler2D uTex;
uniform vec3 uLo;
uniform vec3 uSize;
uniform vec4 uTexRect;
#endif
out vec4 oColor;
void main() {
  vec4 base = uColor;
#if TEXTURED
  vec3 q = clamp((vLocal - uLo) / max(uSize, vec3(1e-6)), 0.0, 1.0);
  vec3 a = abs(vLocalNormal);
  vec2 uv = a.x >= a.y && a.x >= a.z ? q.zy : (a.y >= a.z ? q.xz : q.xy);
  base *= texture(uTex, uTexRect.xy + vec2(uv.x, 1.0 - uv.y) * uTexRect.zw);
#endif
  vec3 n = normalize(vNormal);
  if (dot(n, uCamPos - vWorld) < 0.0) n = -n;
  float lambert = max(dot(n, -uLightDir), 0.0);
  float lit = 1.0;
#if SHADOW_MODE > 0
  if (lambert > 0.0) {
    vec3 p = vLight;
    if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0) {
      float bias = max(0.003 * (1.0 - lambert), 0.0008);
#if SHADOW_MODE == 1
      lit = texture(uShadowMap, vec3(p.xy, p.z - bias));
#else
      lit = 0.0;
      for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2)
          lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel * 0.75, p.z - bias));
      lit /= 4.0;
#endif
      lit = mix(1.0, lit, uShadowStrength);
    }
  }
#endif
  oColor = vec4(base.rgb * (0.35 + 0.65 * lambert * lit * uLightColor), base.a);
}
)";
// Depth only, from the light.
const char* kDepthVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform mat4 uModel;
void main() { gl_Position = uViewProj * uModel * vec4(aPos, 1.0); }
)";
const char* kDepthFs = R"(#version 330 core
void main() {}
)";

// The sun of a scene without a light: from above, front and left.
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
  Camera::SetRenderHook(nullptr, nullptr);
  for (auto& [k, t] : targets_) DeleteTarget(t);
  if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
  if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
  if (boxVbo_) glDeleteBuffers(1, &boxVbo_);
  if (boxVao_) glDeleteVertexArrays(1, &boxVao_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTex_) glDeleteTextures(1, &shadowTex_);
  if (stillFbo_) glDeleteFramebuffers(1, &stillFbo_);
  if (stillTex_) glDeleteTextures(1, &stillTex_);
  if (overlayFbo_) glDeleteFramebuffers(1, &overlayFbo_);
  if (overlayTex_) glDeleteTextures(1, &overlayTex_);
  glDeleteFramebuffers(2, blurFbo_);
  glDeleteTextures(2, blurTex_);
}

bool GlRenderer::LitProgram::Build(int shadowMode, bool textured) {
  const char* head = textured ? "#version 330 core\n#define TEXTURED 1\n" : "#version 330 core\n#define TEXTURED 0\n";
  std::string vs = head;
  vs += kLitVsBody;
  std::string fs = head;
  fs += "#define SHADOW_MODE " + std::to_string(shadowMode) + "\n";
  fs += kLitFsBody;
  if (!program.Build(vs.c_str(), fs.c_str())) return false;
  viewProj = program.Uniform("uViewProj");
  model = program.Uniform("uModel");
  normalMat = program.Uniform("uNormalMat");
  color = program.Uniform("uColor");
  lightDir = program.Uniform("uLightDir");
  lightColor = program.Uniform("uLightColor");
  camPos = program.Uniform("uCamPos");
  shadowStrength = program.Uniform("uShadowStrength");
  lightViewProj = program.Uniform("uLightViewProj");
  shadowTexel = program.Uniform("uShadowTexel");
  shadowMap = program.Uniform("uShadowMap");
  if (textured) {
    tex = program.Uniform("uTex");
    lo = program.Uniform("uLo");
    size = program.Uniform("uSize");
    texRect = program.Uniform("uTexRect");
  }
  return true;
}

bool GlRenderer::LitProgram::Ready(int shadowMode, bool textured) {
  if (!tried) {
    tried = true;
    Build(shadowMode, textured);
  }
  return program.valid();
}

bool GlRenderer::Init() {
  // Only the sprites' program is needed by every frame; the meshes', the shadow map's and the
  // effects' are built when a frame first needs them (the software renderer holds 1-2 MB each).
  if (!sprite_.Build(kSpriteVs, kSpriteFs)) return false;
  Camera::SetRenderHook([](Camera& c, void* self) { static_cast<GlRenderer*>(self)->RenderToTexture(c); }, this);
  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadVbo_);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), reinterpret_cast<void*>(0));
  glGenVertexArrays(1, &boxVao_);
  glGenBuffers(1, &boxVbo_);
  glBindVertexArray(boxVao_);
  glBindBuffer(GL_ARRAY_BUFFER, boxVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), reinterpret_cast<void*>(0));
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
  // A 2D frame needs only its masks' stencil: depth comes with the first composed frame.
  glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
  glRenderbufferStorage(GL_RENDERBUFFER, targetDepth_ ? GL_DEPTH24_STENCIL8 : GL_STENCIL_INDEX8, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth_ ? depthStencil_ : 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!complete && !targetDepth_) {  // a driver without stencil-only buffers gets depth at once
    targetDepth_ = true;
    w_ = h_ = 0;
    return EnsureTarget(w, h);
  }
  if (!complete) Log::Error("Desktop renderer: the offscreen framebuffer is incomplete");
}

// The frame's background, no depth or stencil, and the 2D steps' blending.
void GlRenderer::ClearFrame() {
  glClearColor(frameBg_.r, frameBg_.g, frameBg_.b, 1);
  glClearStencil(0);
  glClearDepth(1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

void GlRenderer::SetState(GLuint texture, Stencil stencil, float cutoff) {
  if (texture == batchTex_ && stencil == batchStencil_ && cutoff == batchCutoff_ && clip_ == batchClip_) return;
  Flush();
  batchTex_ = texture;
  batchStencil_ = stencil;
  batchCutoff_ = cutoff;
  batchClip_ = clip_;
}

void GlRenderer::Flush() {
  if (batch_.size() > batchStart_)
    commands_.push_back({batchStart_, batch_.size() - batchStart_, batchTex_, batchStencil_, viewProj_, batchCutoff_, batchClip_});
  batchStart_ = batch_.size();
}

void GlRenderer::Mix(const void* p, size_t bytes) {
  // FNV-1a over 32-bit words: the vertices are floats, so words hash as fast as bytes and mix as well.
  const auto* b = static_cast<const unsigned char*>(p);
  uint64_t h = sig_;
  size_t i = 0;
  for (; i + 4 <= bytes; i += 4) {
    uint32_t w;
    std::memcpy(&w, b + i, 4);
    h = (h ^ w) * 0x100000001b3ull;
  }
  for (; i < bytes; ++i) h = (h ^ b[i]) * 0x100000001b3ull;
  sig_ = h;
}

void GlRenderer::Submit() {
  Flush();
  for (const Command& c : commands_) {
    MixValue(c.first);
    MixValue(c.count);
    MixValue(c.texture);
    MixValue(c.stencil);
    MixValue(c.viewProj);
    MixValue(c.cutoff);
    MixValue(c.clip);
  }
  Mix(batch_.data(), batch_.size() * sizeof(Vertex));
  if (dry_) {
    // Kept for a 2D frame, which is drawn from this record rather than composed again.
    if (recorded_ == stream_.size()) stream_.emplace_back();
    Recorded& r = stream_[recorded_++];
    std::swap(r.commands, commands_);  // the record's old storage becomes the next batch's
    std::swap(r.vertices, batch_);
  } else if (pending_ && !toTexture_) {
    if (!commands_.empty()) {
      if (stepCount_ == steps_.size()) steps_.emplace_back();
      Step& st = steps_[stepCount_++];
      std::swap(st.batch.commands, commands_);
      std::swap(st.batch.vertices, batch_);
      st.sig = textSig_;
      textSig_ = 0xcbf29ce484222325ull;
    }
  } else {
    DrawBatch(commands_, batch_);
  }
  commands_.clear();
  batch_.clear();
  batchStart_ = 0;
}

void GlRenderer::DrawBatch(const std::vector<Command>& commands, const std::vector<Vertex>& vertices) {
  if (commands.empty()) return;
  // One upload per submit: small per-draw uploads cost llvmpipe a buffer allocation each.
  glUseProgram(sprite_.id());
  glUniform1i(sprite_.Uniform("uTex"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
  GLint vpLoc = sprite_.Uniform("uViewProj");
  GLint cutoffLoc = sprite_.Uniform("uCutoff");
  float lastCutoff = -1;
  glUniform1f(cutoffLoc, lastCutoff);
  const Matrix4* lastVp = nullptr;
  // A command's clip narrows the scissor of a partial replay, if any.
  auto scissor = [this](const ClipBox& clip) {
    if (clip[2] < 0 && !damage_) return glDisable(GL_SCISSOR_TEST);
    int x0 = clip[2] < 0 ? -(1 << 30) : clip[0], y0 = clip[2] < 0 ? -(1 << 30) : clip[1];
    int x1 = clip[2] < 0 ? 1 << 30 : clip[0] + clip[2], y1 = clip[2] < 0 ? 1 << 30 : clip[1] + clip[3];
    if (damage_) {
      x0 = std::max(x0, damage_[0]), y0 = std::max(y0, damage_[1]);
      x1 = std::min(x1, damage_[0] + damage_[2]), y1 = std::min(y1, damage_[1] + damage_[3]);
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
  };
  ClipBox lastClip = kNoClip;
  for (const Command& c : commands) {
    if (c.clip != lastClip) scissor(lastClip = c.clip);
    if (c.cutoff != lastCutoff) glUniform1f(cutoffLoc, lastCutoff = c.cutoff);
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
  if (lastClip != kNoClip) scissor(kNoClip);
  glDisable(GL_STENCIL_TEST);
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

bool GlRenderer::Render(int width, int height) {
  ++frame_;
  Camera* cam = Camera::main();
  bool effects = false;
  if (cam)
    for (ICameraEffects* e : cam->gameObject()->GetComponents<ICameraEffects>())
      if (auto* b = dynamic_cast<Behaviour*>(e); b && b->isActiveAndEnabled()) effects = true;
  const bool must = force_ || drawnOutside_ || effects || !fbo_ || width != w_ || height != h_;
  // A frame is first only composed on the CPU and signed: the same signature as the last drawn
  // frame keeps the last picture, and a 2D frame (no meshes, no blur) is drawn from that record,
  // only where it differs from the last one. A moving 3D scene is drawn straight away (signed on
  // the way). Image effects prepare with side effects of their own, so a camera with effects
  // always composes and draws.
  if (!effects && !(lastChanged_ && last3D_)) {
    const uint64_t uploads = Uploads();
    dry_ = true;
    sig_ = 0xcbf29ce484222325ull;
    recorded_ = 0;
    drewMeshes_ = false;
    Compose(cam, width, height, false);
    dry_ = false;
    const bool uploaded = Uploads() != uploads;
    if (!must && sig_ == lastSig_ && !uploaded) {
      ++kept_;
      return false;
    }
    if (!drewMeshes_ && !blurred_) {
      force_ = drawnOutside_ = false;
      const bool drawn = Replay(width, height, must || uploaded || !lastStreamValid_ || frameBg_ != lastBg_);
      lastChanged_ = true;
      last3D_ = false;
      lastSig_ = sig_;
      lastBg_ = frameBg_;
      return drawn;
    }
  }
  if (!targetDepth_) {  // the frame's buffer is made again with depth, and this frame drawn whole
    targetDepth_ = true;
    w_ = h_ = 0;
  }
  frameWhole_ = force_ || drawnOutside_ || !fbo_ || width != w_ || height != h_;
  // What the camera's effects draw into textures and upload before the frame counts too.
  drawnTargets_.clear();
  pictureUploads_ = textures_.uploads();
  force_ = drawnOutside_ = false;
  const uint64_t uploads = Uploads();
  sig_ = 0xcbf29ce484222325ull;
  drewMeshes_ = false;
  inRender_ = true;
  Compose(cam, width, height, effects);
  inRender_ = false;
  lastChanged_ = effects || sig_ != lastSig_ || Uploads() != uploads;
  last3D_ = drewMeshes_ || blurred_ || effects;
  lastSig_ = sig_;
  lastStreamValid_ = false;
  return true;
}

bool GlRenderer::BatchDamage(const Recorded& now, const Recorded& was, int width, int height, float lo[2], float hi[2],
                             bool& any) {
  bool whole = false;
  auto add = [&](const Matrix4& vp, const Vertex* v, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      const Vector4 c = vp * Vector4(v[i].x, v[i].y, v[i].z, 1);
      if (c.w <= 1e-6f) {
        whole = true;
        return;
      }
      const float px = (c.x / c.w + 1) * 0.5f * float(width), py = (c.y / c.w + 1) * 0.5f * float(height);
      lo[0] = std::min(lo[0], px), lo[1] = std::min(lo[1], py);
      hi[0] = std::max(hi[0], px), hi[1] = std::max(hi[1], py);
      any = true;
    }
  };
  if (now.commands.size() != was.commands.size() || now.vertices.size() != was.vertices.size()) return false;
  for (size_t j = 0; j < now.commands.size() && !whole; ++j) {
    const Command& a = now.commands[j];
    const Command& b = was.commands[j];
    if (a.first != b.first || a.count != b.count) return false;
    if (a.texture != b.texture || a.stencil != b.stencil || a.cutoff != b.cutoff || a.viewProj != b.viewProj ||
        a.clip != b.clip) {
      add(a.viewProj, &now.vertices[a.first], a.count);
      add(b.viewProj, &was.vertices[b.first], b.count);
      continue;
    }
    for (size_t t = a.first; t + 3 <= a.first + a.count && !whole; t += 3)
      if (std::memcmp(&now.vertices[t], &was.vertices[t], 3 * sizeof(Vertex)) != 0) {
        add(a.viewProj, &now.vertices[t], 3);
        add(b.viewProj, &was.vertices[t], 3);
      }
  }
  return !whole;
}

namespace {
// Whole pixels around lo/hi, and one more for filtering and the rasteriser's rounding.
PixelBox PixelsAround(const float lo[2], const float hi[2], int width, int height) {
  const int x0 = std::max(int(std::floor(lo[0])) - 2, 0), y0 = std::max(int(std::floor(lo[1])) - 2, 0);
  const int x1 = std::min(int(std::ceil(hi[0])) + 2, width), y1 = std::min(int(std::ceil(hi[1])) + 2, height);
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}
}  // namespace

bool GlRenderer::Damage(int width, int height, int box[4]) const {
  if (lastRecorded_ != recorded_) return false;
  float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
  bool any = false;
  for (size_t i = 0; i < recorded_; ++i)
    if (!BatchDamage(stream_[i], lastStream_[i], width, height, lo, hi, any)) return false;
  if (!any) {
    box[0] = box[1] = box[2] = box[3] = 0;
    return true;
  }
  const PixelBox b = PixelsAround(lo, hi, width, height);
  std::copy(b.begin(), b.end(), box);
  return true;
}

bool GlRenderer::Replay(int width, int height, bool whole) {
  int box[4] = {0, 0, width, height};
  bool partial = false;
  if (!whole) {
    if (Damage(width, height, box)) {
      partial = true;
      if (box[2] <= 0 || box[3] <= 0) {  // what changed lies off the screen
        std::swap(stream_, lastStream_);
        lastRecorded_ = recorded_;
        ++kept_;
        return false;
      }
    }
  }
  EnsureTarget(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width, height);
  if (partial) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(box[0], box[1], box[2], box[3]);
  }
  ClearFrame();
  damage_ = partial ? box : nullptr;
  for (size_t i = 0; i < recorded_; ++i) DrawBatch(stream_[i].commands, stream_[i].vertices);
  damage_ = nullptr;
  glDisable(GL_SCISSOR_TEST);
  std::swap(stream_, lastStream_);
  lastRecorded_ = recorded_;
  lastStreamValid_ = true;
  lastStepsValid_ = false;  // the frame buffer no longer holds the last deferred frame
  copyBoxes_.clear();
  if (partial) copyBoxes_.push_back({box[0], box[1], box[2], box[3]});
  EndFrame(width, height);
  return true;
}

void GlRenderer::CopyBoxes(GLuint readFbo, GLuint source, GLuint drawFbo, const std::vector<PixelBox>& boxes,
                           int width, int height) {
  if (boxes.empty()) return;
  // The software renderer hands each blit to its threads on its own; one draw takes them all.
  if (!boxCopy_.Ready(kBoxCopyVs, kBoxCopyFs)) {  // logged when its build failed
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo);
    for (const PixelBox& b : boxes)
      glBlitFramebuffer(b[0], b[1], b[0] + b[2], b[1] + b[3], b[0], b[1], b[0] + b[2], b[1] + b[3], GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
    return;
  }
  std::vector<float> quads;
  quads.reserve(boxes.size() * 12);
  for (const PixelBox& b : boxes) {
    const float x0 = float(b[0]), y0 = float(b[1]), x1 = float(b[0] + b[2]), y1 = float(b[1] + b[3]);
    quads.insert(quads.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
  }
  const GLenum caps[] = {GL_BLEND, GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_CULL_FACE};
  bool was[std::size(caps)];
  for (size_t i = 0; i < std::size(caps); ++i) {
    was[i] = glIsEnabled(caps[i]);
    glDisable(caps[i]);
  }
  GLint active = 0, bound = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  glActiveTexture(GL_TEXTURE0);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
  glViewport(0, 0, width, height);
  glUseProgram(boxCopy_.id());
  glUniform2f(boxCopy_.Uniform("uSize"), float(width), float(height));
  glUniform1i(boxCopy_.Uniform("uSource"), 0);
  glBindTexture(GL_TEXTURE_2D, source);
  glBindVertexArray(boxVao_);
  glBindBuffer(GL_ARRAY_BUFFER, boxVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads.size() * sizeof(float)), quads.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(quads.size() / 2));
  glBindTexture(GL_TEXTURE_2D, GLuint(bound));
  glActiveTexture(GLenum(active));
  for (size_t i = 0; i < std::size(caps); ++i)
    if (was[i]) glEnable(caps[i]);
}

void GlRenderer::EndFrame(int width, int height) {
  textures_.EndFrame();
  text_.EndFrame();
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (frame_ - it->second.lastFrame > 120) {
      DeleteTarget(it->second);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
  DropMeshes();
  world_.Age();

  // The window's back buffer holds the frame of backAge_ frames ago: only what changed since
  // goes to it, the whole frame when its age is not known.
  const PixelBox whole{0, 0, width, height};
  if (width != presentedW_ || height != presentedH_) {
    presented_.clear();
    presentedW_ = width;
    presentedH_ = height;
  }
  presented_.insert(presented_.begin(), copyBoxes_.empty() ? std::vector<PixelBox>{whole} : copyBoxes_);
  if (presented_.size() > 4) presented_.pop_back();
  // Each box goes on its own: the box around all of them may be most of the window.
  std::vector<PixelBox> copy{whole};
  if (backAge_ >= 1 && size_t(backAge_) <= presented_.size()) {
    copy.clear();
    for (size_t i = 0; i < size_t(backAge_); ++i)
      for (const PixelBox& b : presented_[i]) AddMerged(copy, b);
  }
  for (const PixelBox& c : copy) copiedPixels_ += uint64_t(c[2]) * uint64_t(c[3]);
  CopyBoxes(fbo_, color_, 0, copy, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Compose(Camera* cam, int width, int height, bool effects) {
  // Effects on the camera prepare before anything of this frame is drawn (they may draw other
  // cameras into their textures).
  if (cam && effects) {
    for (ICameraEffects* e : cam->gameObject()->GetComponents<ICameraEffects>())
      if (auto* b = dynamic_cast<Behaviour*>(e); b && b->isActiveAndEnabled()) e->OnPreCull();
    cam = Camera::main();
  }
  MixValue(effects);
  MixValue(width);
  MixValue(height);
  Color bg = cam ? cam->backgroundColor : Color{0, 0, 0, 1};
  MixValue(bg);
  frameBg_ = bg;
  if (!dry_) {
    // The frame's picture starts once what it draws is known (FinishFrame), or when something
    // must draw into it at once (Settle).
    if (fbo_ && (width != w_ || height != h_)) lastStepsValid_ = false;
    EnsureTarget(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width, height);
    pending_ = true;
    worldPending_ = worldBoxesValid_ = false;
    worldBoxes_.clear();
    stepCount_ = 0;
    textSig_ = 0xcbf29ce484222325ull;
  }
  batchTex_ = 0;
  batchStencil_ = Stencil::Off;
  batch_.clear();
  commands_.clear();
  batchStart_ = 0;

  float aspect = float(width) / float(height);
  if (cam) {
    viewProj_ = CameraViewProjection(*cam, aspect);
    std::vector<Renderer*> list = BuildDrawList(cam);
    const std::vector<FrameMesh> meshes = MeshesOf(list);
    SetUpLight(*cam, aspect, meshes);
    if (!dry_) glViewport(0, 0, width, height);
    DrawMasks();
    Vector3 camPos = cam->transform()->position();
    // A frame that starts with meshes keeps their picture between frames (see KeptWorld).
    worldPass_ = !dry_ && batch_.empty() && !list.empty() && dynamic_cast<MeshRenderer*>(list.front());
    for (size_t i = 0; i < list.size(); ++i) {
      Renderer* r = list[i];
      if (auto* s = dynamic_cast<SpriteRenderer*>(r)) {
        DrawSprite(*s);
      } else if (auto* l = dynamic_cast<LineRenderer*>(r)) {
        DrawLine(*l);
      } else if (auto* p = dynamic_cast<ParticleSystem*>(r)) {
        DrawParticles(*p);
      } else if (dynamic_cast<MeshRenderer*>(r)) {
        size_t j = i + 1;
        while (j < list.size() && dynamic_cast<MeshRenderer*>(list[j])) ++j;
        DrawMeshes(meshes, i, j, camPos);
        i = j - 1;
      }
    }
    worldPass_ = worldDepth_ = false;
    DrawWorldTexts(height);
    Submit();
    if (effects)
      for (ICameraEffects* e : cam->gameObject()->GetComponents<ICameraEffects>()) {
        auto* b = dynamic_cast<Behaviour*>(e);
        Material* m = b && b->isActiveAndEnabled() ? e->OnRenderImage() : nullptr;
        if (m) ImageEffect(*m);
      }
  }
  const bool blur = PostEffects::IsEnabled(PostEffects::kBlur);
  MixValue(blur);
  blurred_ = blur;
  if (blur && !dry_) {
    Settle();
    Blur(width, height);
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
  if (dry_) return;
  if (!pending_) return EndFrame(width, height);
  // A picture uploaded again under the same name may show anywhere.
  if (textures_.uploads() != pictureUploads_) frameWhole_ = true;
  FinishFrame(width, height);
}

void GlRenderer::Settle() {
  if (!pending_ || toTexture_) return;
  pending_ = false;
  lastStepsValid_ = false;  // what this frame draws from here on is not recorded
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, w_, h_);
  glDisable(GL_SCISSOR_TEST);
  ClearFrame();
  if (worldPending_) {
    worldPending_ = false;
    CopyBoxes(world_.fbo(), world_.color(), fbo_, {{0, 0, w_, h_}}, w_, h_);
  }
  for (size_t i = 0; i < stepCount_; ++i) {
    const Step& st = steps_[i];
    if (st.batch.commands.empty())
      LayOverlay(st.overlay);
    else
      DrawBatch(st.batch.commands, st.batch.vertices);
  }
  stepCount_ = 0;
}

void GlRenderer::LayOverlay(const PixelBox& box) {
  if (!copy_.valid()) return;  // the lines were drawn straight into the frame
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_SCISSOR_TEST);
  glScissor(box[0], box[1], std::max(box[2], 0), std::max(box[3], 0));
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(quadVao_);
  glUseProgram(copy_.id());
  glBindTexture(GL_TEXTURE_2D, overlayTex_);
  glUniform1i(copy_.Uniform("uSource"), 0);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::FinishFrame(int width, int height) {
  pending_ = false;
  const PixelBox frame{0, 0, width, height};
  auto clipped = [&](const PixelBox& b) {
    const int x0 = std::max(b[0], 0), y0 = std::max(b[1], 0);
    const int x1 = std::min(b[0] + b[2], width), y1 = std::min(b[1] + b[3], height);
    return PixelBox{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
  };
  // Under what changed since the last frame: the world's boxes drawn again, the batches'
  // changed triangles, an outline picture drawn again or moved.
  bool partial = !frameWhole_ && lastStepsValid_ && worldBoxesValid_ && stepCount_ == lastStepCount_;
  std::vector<PixelBox> boxes = worldBoxes_;
  float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
  bool any = false;
  for (size_t i = 0; i < stepCount_ && partial; ++i) {
    const Step& now = steps_[i];
    const Step& was = lastSteps_[i];
    if (now.batch.commands.empty() != was.batch.commands.empty()) {
      partial = false;
    } else if (now.batch.commands.empty()) {
      if (now.sig == 0 || now.sig != was.sig || now.overlay != was.overlay) {
        boxes.push_back(now.overlay);
        boxes.push_back(was.overlay);
      }
    } else {
      // A text made again may take a picture name another text had; a picture drawn afresh
      // this frame changes wherever it shows.
      partial = now.sig == was.sig && BatchDamage(now.batch, was.batch, width, height, lo, hi, any);
      for (const Command& c : now.batch.commands)
        if (std::find(drawnTargets_.begin(), drawnTargets_.end(), c.texture) != drawnTargets_.end()) partial = false;
    }
  }
  if (any) boxes.push_back(PixelsAround(lo, hi, width, height));
  if (partial) {
    // Boxes that meet become one: each box lays every step again.
    std::vector<PixelBox> merged;
    for (const PixelBox& b : boxes) AddMerged(merged, clipped(b));
    double area = 0;
    for (const PixelBox& b : merged) area += double(b[2]) * double(b[3]);
    if (merged.size() > 16 || area > 0.6 * double(width) * double(height)) partial = false;
    boxes = std::move(merged);
  }
  if (!partial) boxes = {frame};
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width, height);
  glClearColor(frameBg_.r, frameBg_.g, frameBg_.b, 1);
  glClearStencil(0);
  glClearDepth(1);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  // The world's kept picture goes under all the boxes at once: it covers their colour.
  if (worldPending_) CopyBoxes(world_.fbo(), world_.color(), fbo_, boxes, width, height);
  for (const PixelBox& b : boxes) {
    if (partial) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(b[0], b[1], b[2], b[3]);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // The steps test neither depth nor stencil, and write them only in a frame drawn whole
    // (masks settle it): a partial frame's boxes keep the cleared ones.
    const GLbitfield colour = worldPending_ ? 0 : GL_COLOR_BUFFER_BIT;
    if (!partial)
      glClear(colour | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    else if (colour)
      glClear(colour);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    damage_ = partial ? b.data() : nullptr;
    for (size_t i = 0; i < stepCount_; ++i) {
      const Step& st = steps_[i];
      if (!st.batch.commands.empty()) {
        DrawBatch(st.batch.commands, st.batch.vertices);
        continue;
      }
      const PixelBox o = clipped(st.overlay);
      if (!partial) {
        LayOverlay(st.overlay);
      } else if (Meets(o, b)) {
        const int x0 = std::max(o[0], b[0]), y0 = std::max(o[1], b[1]);
        LayOverlay({x0, y0, std::min(o[0] + o[2], b[0] + b[2]) - x0, std::min(o[1] + o[3], b[1] + b[3]) - y0});
        glEnable(GL_SCISSOR_TEST);
        glScissor(b[0], b[1], b[2], b[3]);
      }
    }
    damage_ = nullptr;
  }
  glDisable(GL_SCISSOR_TEST);
  worldPending_ = false;
  std::swap(steps_, lastSteps_);
  lastStepCount_ = stepCount_;
  stepCount_ = 0;
  lastStepsValid_ = true;
  copyBoxes_.clear();
  if (partial) copyBoxes_ = boxes;
  EndFrame(width, height);
}

TextPicture GlRenderer::Text(const std::string& s, int px, uint32_t rgb, int wrap, int align, float richUnitPx) {
  auto mix = [this](const void* p, size_t bytes) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < bytes; ++i) textSig_ = (textSig_ ^ b[i]) * 0x100000001b3ull;
  };
  mix(s.data(), s.size()), mix(&px, sizeof px), mix(&rgb, sizeof rgb), mix(&wrap, sizeof wrap);
  mix(&align, sizeof align), mix(&richUnitPx, sizeof richUnitPx);
  return text_.Get(s, px, rgb, wrap, align, richUnitPx);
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
    SetState(textures_.White().id, Stencil::Write);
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
  if (tex.scale != Vector2(1) && (sp->rect.x < 0 || sp->rect.y < 0 || sp->rect.x + sp->rect.width > float(tex.width) ||
                                  sp->rect.y + sp->rect.height > float(tex.height)))
    tex = textures_.Get(sp->texture.get(), false);  // reaches past the picture: clamped at its own edge
  Stencil st = s.maskInteraction == SpriteMaskInteraction::VisibleInsideMask    ? Stencil::Inside
               : s.maskInteraction == SpriteMaskInteraction::VisibleOutsideMask ? Stencil::Outside
                                                                                : Stencil::Off;
  Material* mat = s.sharedMaterial.get();
  const bool flat = mat && mat->shaderName() == kOutlineBufferShader;
  SetState(tex.id, flat ? Stencil::Off : st, flat ? std::max(mat->GetFloat("_AlphaCutoff"), 0.0f) : -1.0f);
  Vector2 size = s.size();
  Vector2 pivot = sp->pivot;
  Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  float tw = float(tex.width), th = float(tex.height);
  Rect uv{sp->rect.x / tw, sp->rect.y / th, sp->rect.width / tw, sp->rect.height / th};
  Matrix4 m = s.transform()->localToWorldMatrix();
  float fx = s.flipX ? -1.0f : 1.0f, fy = s.flipY ? -1.0f : 1.0f;  // mirror about the pivot
  Color c = flat ? mat->GetColor("_Color") : s.finalColor();
  auto piece = [&](Rect r, Rect u) {
    Vector3 p[4] = {Apply(m, fx * r.x, fy * r.y), Apply(m, fx * (r.x + r.width), fy * r.y),
                    Apply(m, fx * (r.x + r.width), fy * (r.y + r.height)), Apply(m, fx * r.x, fy * (r.y + r.height))};
    Quad(p, tex.Uv(u.x, u.y), tex.Uv(u.x + u.width, u.y + u.height), c);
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
    Mix(t->text.data(), t->text.size());
    MixValue(px);
    MixValue(Rgb(t->color));
    // A 3D text's <size=..> is in its font-size units.
    TextPicture pic = Text(t->text, px, Rgb(t->color), 0, 1, float(px) / float(std::max(1, t->fontSize)));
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
  const GlTexture white = textures_.White();
  SetState(white.id, Stencil::Off);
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
    Vector2 uv[3] = {white.offset, white.offset, white.offset};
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
  const GlTexture white = textures_.White();
  SetState(white.id, Stencil::Off);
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
    Quad(q, white.offset, white.offset, c);
  }
}

GlRenderer::MeshEntry* GlRenderer::Prepared(const Mesh& mesh) {
  MeshEntry& e = meshes_[mesh.GetInstanceID()];
  e.lastFrame = frame_;
  // Shared meshes are drawn many times a frame; nothing changes them between the frame's passes.
  if (e.vao && e.checkedFrame == frame_) return e.count > 0 ? &e : nullptr;
  e.checkedFrame = frame_;
  size_t h = HashMesh(mesh);
  if (!e.vao || e.hash != h) {
    ++meshUploads_;
    // Flat normals per face: meshes carry positions and triangles only.
    std::vector<float> data;
    std::vector<int> tris = mesh.ValidTriangles();
    e.lo = Vector3(1e30f);
    e.hi = Vector3(-1e30f);
    for (int t : tris) {
      e.lo = glm::min(e.lo, mesh.vertices[size_t(t)]);
      e.hi = glm::max(e.hi, mesh.vertices[size_t(t)]);
    }
    std::vector<Vector3> corners;
    corners.reserve(tris.size());
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      Vector3 a = mesh.vertices[size_t(tris[i])], b = mesh.vertices[size_t(tris[i + 1])],
              c = mesh.vertices[size_t(tris[i + 2])];
      corners.insert(corners.end(), {a, b, c});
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
    // The triangles again in reverse order after them, for drawing the mesh nearest first.
    const size_t floats = data.size();
    data.resize(floats * 2);
    for (size_t t = 0; t < floats; t += 18) std::copy_n(data.begin() + std::ptrdiff_t(t), 18, data.end() - std::ptrdiff_t(t + 18));
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    e.count = int(floats / 6);
    e.hash = h;
    e.winding = ClosedWinding(corners);
  }
  return e.count > 0 ? &e : nullptr;
}

GLenum GlRenderer::HiddenFaces(const MeshEntry& e, const Matrix4& mvp, bool beyondNear) {
  // A closed mesh wholly beyond the near plane shows none of its inside.
  if (!e.winding || !beyondNear) return 0;
  // The faces turned from the eye wind the other way on the screen from those turned to it;
  // which way depends on the mesh's own turn and on whether its matrices mirror it.
  const float det = glm::determinant(mvp);
  if (det == 0) return 0;
  return (det > 0) == (e.winding > 0) ? GL_FRONT : GL_BACK;
}

void GlRenderer::DropMeshes() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    const uint64_t id = it->first;
    const Object* o = ObjectRegistry::Lookup(uint32_t(id), uint32_t(id >> 32));
    if (!o || o->IsDestroyed() || frame_ - it->second.lastFrame > 600) {
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteVertexArrays(1, &it->second.vao);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<GlRenderer::FrameMesh> GlRenderer::MeshesOf(const std::vector<Renderer*>& list) {
  std::vector<FrameMesh> out(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    auto* m = dynamic_cast<MeshRenderer*>(list[i]);
    const Mesh* mesh = m ? m->mesh() : nullptr;
    MeshEntry* e = mesh ? Prepared(*mesh) : nullptr;
    if (e) out[i] = {m, e, mesh->GetInstanceID(), m->transform()->localToWorldMatrix()};
  }
  return out;
}

void GlRenderer::SetUpLight(const Camera& cam, float aspect, const std::vector<FrameMesh>& meshes) {
  Light* sun = Light::Sun();
  lightDir_ = kLightDir;
  lightColor_ = Vector3(1);
  shadowStrength_ = 0;
  shadows_ = LightShadows::None;
  if (!sun) return;
  Vector3 d = sun->direction();
  if (glm::length(d) > 0) lightDir_ = glm::normalize(d);
  lightColor_ = Vector3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
  shadowStrength_ = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
  shadows_ = ShadowsDrawn(sun->shadows, Device::Platform().Shadows());
  if (shadows_ == LightShadows::None) return;

  // The light's box holds the near part of the camera's view, reaching back towards the sun
  // so that casters outside the view still throw their shadows into it.
  const Transform* t = cam.transform();
  const float farthest = std::min(cam.farClipPlane, kShadowDistance);
  std::vector<Vector3> corners;
  for (float depth : {cam.nearClipPlane, farthest}) {
    float hy = cam.orthographic ? cam.orthographicSize : depth * std::tan(cam.fieldOfView * 0.5f * kDeg2Rad);
    float hx = hy * aspect;
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) corners.push_back(t->position() + t->rotation() * Vector3(sx * hx, sy * hy, depth));
  }
  Vector3 centre(0);
  for (const Vector3& c : corners) centre += c / float(corners.size());
  Vector3 up = std::abs(lightDir_.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  Matrix4 view = glm::lookAt(centre - lightDir_, centre, up);
  Vector3 lo(1e30f), hi(-1e30f);
  for (const Vector3& c : corners) {
    Vector3 v = Vector3(view * Vector4(c, 1));
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  // View space looks down -z: near is -hi.z, far is -lo.z.
  lightViewProj_ = glm::ortho(lo.x, hi.x, lo.y, hi.y, -hi.z - kShadowReach, -lo.z + 1) * view;

  if (!shadowFbo_ && !dry_) {
    auto make = [](GLuint& fbo, GLuint& tex) {
      glGenFramebuffers(1, &fbo);
      glGenTextures(1, &tex);
      glBindTexture(GL_TEXTURE_2D, tex);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                   GL_FLOAT, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
      glBindFramebuffer(GL_FRAMEBUFFER, fbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
      glDrawBuffer(GL_NONE);
      glReadBuffer(GL_NONE);
      return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    if (!make(shadowFbo_, shadowTex_) || !make(stillFbo_, stillTex_)) {
      Log::Error("Desktop renderer: the shadow map framebuffer is incomplete; drawing without shadows");
      shadowBroken_ = true;
    }
  }
  if (!dry_ && !shadowBroken_ && !depth_.valid()) {
    if (depth_.Ready(kDepthVs, kDepthFs)) {
      depthViewProj_ = depth_.Uniform("uViewProj");
      depthModel_ = depth_.Uniform("uModel");
    } else {
      Log::Error("Desktop renderer: the shadow map's program cannot be built; drawing without shadows");
      shadowBroken_ = true;
    }
  }
  if (shadowBroken_) {
    shadows_ = LightShadows::None;
    if (!dry_) glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return;
  }
  if (!dry_) {
    // Soft shadows filter each tap between texels; hard ones take the nearest.
    const GLint filter = shadows_ == LightShadows::Soft ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  }

  // The map is drawn again only when the light's box or a caster (its mesh, its place) changed,
  // and then the casters that stood still since the last frame come from a copy of their own
  // depth, drawn when they changed: on the depth test's minimum the split changes nothing.
  struct Caster {
    const MeshEntry* e;
    Matrix4 model;
    bool still;
  };
  std::vector<Caster> casters;
  shadowKeyNext_.clear();
  stillKeyNext_.clear();
  auto put = [](std::vector<uint32_t>& key, const void* p, size_t bytes) {
    const size_t at = key.size();
    key.resize(at + bytes / sizeof(uint32_t));
    std::memcpy(key.data() + at, p, bytes);
  };
  put(shadowKeyNext_, &lightViewProj_[0][0], sizeof(Matrix4));
  put(stillKeyNext_, &lightViewProj_[0][0], sizeof(Matrix4));
  for (const FrameMesh& f : meshes) {
    if (!f.e) continue;
    const MeshRenderer* m = f.r;
    const MeshEntry* e = f.e;
    const Matrix4& model = f.model;
    const uint64_t id = f.meshId, hash = e->hash;
    if (dry_) {  // the map's key signs the frame; nothing is drawn
      put(shadowKeyNext_, &id, sizeof id);
      put(shadowKeyNext_, &hash, sizeof hash);
      put(shadowKeyNext_, &model[0][0], sizeof(Matrix4));
      continue;
    }
    CasterState& was = casterStates_[m->GetInstanceID()];
    const bool still = was.frame + 1 == frame_ && was.mesh == id && was.hash == hash && was.model == model;
    was = {model, id, hash, frame_};
    casters.push_back({e, model, still});
    for (std::vector<uint32_t>* key : {&shadowKeyNext_, still ? &stillKeyNext_ : nullptr}) {
      if (!key) continue;
      put(*key, &id, sizeof id);
      put(*key, &hash, sizeof hash);
      put(*key, &model[0][0], sizeof(Matrix4));
    }
  }
  Mix(shadowKeyNext_.data(), shadowKeyNext_.size() * sizeof(uint32_t));
  if (dry_) return;
  if (frame_ % 600 == 0)
    std::erase_if(casterStates_, [this](const auto& kv) { return kv.second.frame != frame_; });
  if (shadowKeyNext_ == shadowKey_) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return;
  }
  std::swap(shadowKey_, shadowKeyNext_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glClearDepth(1);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2, 4);
  glUseProgram(depth_.id());
  glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, &lightViewProj_[0][0]);
  auto draw = [&](bool still) {
    for (const Caster& c : casters) {
      if (c.still != still) continue;
      glUniformMatrix4fv(depthModel_, 1, GL_FALSE, &c.model[0][0]);
      glBindVertexArray(c.e->vao);
      glDrawArrays(GL_TRIANGLES, 0, c.e->count);
    }
  };
  // The texels each moving caster covers now, joined where they meet or nearly do: the still
  // casters' depth is copied again only under these and under the last frame's, far less than
  // the box around all of them (a tenth in the town).
  std::vector<PixelBox> moving;
  for (const Caster& c : casters) {
    if (c.still) continue;
    const Matrix4 m = lightViewProj_ * c.model;
    int tlo[2] = {kShadowMapSize, kShadowMapSize}, thi[2] = {0, 0};
    for (int k = 0; k < 8; ++k) {
      const Vector4 p = m * Vector4(k & 1 ? c.e->hi.x : c.e->lo.x, k & 2 ? c.e->hi.y : c.e->lo.y, k & 4 ? c.e->hi.z : c.e->lo.z, 1);
      for (int a = 0; a < 2; ++a) {
        const float t = std::clamp((p[a] + 1) * 0.5f * float(kShadowMapSize), -1.0f, float(kShadowMapSize) + 1);
        tlo[a] = std::min(tlo[a], int(std::floor(t)) - 2);
        thi[a] = std::max(thi[a], int(std::ceil(t)) + 2);
      }
    }
    const int x0 = std::max(tlo[0], 0), y0 = std::max(tlo[1], 0);
    const int x1 = std::min(thi[0], kShadowMapSize), y1 = std::min(thi[1], kShadowMapSize);
    AddMerged(moving, {x0, y0, x1 - x0, y1 - y0}, kCasterNear);
  }
  // With the still casters as before, only where the moving ones were and are drawn again.
  bool partial = movingValid_;
  if (stillKeyNext_ != stillKey_) {
    std::swap(stillKey_, stillKeyNext_);
    glBindFramebuffer(GL_FRAMEBUFFER, stillFbo_);
    glClear(GL_DEPTH_BUFFER_BIT);
    draw(true);
    partial = false;
  }
  std::vector<PixelBox> again = {{0, 0, kShadowMapSize, kShadowMapSize}};
  if (partial) {
    again = moving_;
    for (const PixelBox& b : moving) AddMerged(again, b, kCasterNear);
    // Each copy is a call of its own: past a few, one around them all costs less.
    if (again.size() > kCasterCopies) again = {Around(again)};
  }
  moving_ = std::move(moving);
  movingValid_ = true;
  // The moving casters over a copy of the still ones' depth.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
  for (const PixelBox& b : again)
    glBlitFramebuffer(b[0], b[1], b[0] + b[2], b[1] + b[3], b[0], b[1], b[0] + b[2], b[1] + b[3], GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
  if (partial) {
    const PixelBox all = Around(again);
    glEnable(GL_SCISSOR_TEST);
    glScissor(all[0], all[1], all[2], all[3]);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  draw(false);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_DEPTH_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void GlRenderer::DrawMeshes(const std::vector<FrameMesh>& meshes, size_t first, size_t last, const Vector3& camPos) {
  Submit();
  struct Item {
    const MeshRenderer* r;
    const MeshEntry* e;
    Matrix4 model;
    bool reversed;  // drawn in a run turned nearest first
    MeshLook look;
    GLenum hidden;  // the faces that cannot show, or 0
  };
  std::vector<Item> items;
  items.reserve(last - first);
  for (size_t i = first; i < last; ++i) {
    const MeshRenderer* r = meshes[i].r;
    const MeshEntry* e = meshes[i].e;
    if (!e) continue;
    const Matrix4& model = meshes[i].model;
    // The box's corners in clip space: all beyond one plane means nothing of it shows.
    const Matrix4 mvp = viewProj_ * model;
    int outside[6] = {0, 0, 0, 0, 0, 0};
    bool behind = false;
    Vector2 lo(1e30f), hi(-1e30f);
    for (int k = 0; k < 8; ++k) {
      const Vector4 c = mvp * Vector4(k & 1 ? e->hi.x : e->lo.x, k & 2 ? e->hi.y : e->lo.y, k & 4 ? e->hi.z : e->lo.z, 1);
      outside[0] += c.x < -c.w, outside[1] += c.x > c.w, outside[2] += c.y < -c.w;
      outside[3] += c.y > c.w, outside[4] += c.z < -c.w, outside[5] += c.z > c.w;
      if (c.w <= 1e-6f) {
        behind = true;
      } else {
        lo = glm::min(lo, Vector2(c) / c.w);
        hi = glm::max(hi, Vector2(c) / c.w);
      }
    }
    if (std::find(std::begin(outside), std::end(outside), 8) != std::end(outside)) continue;
    if (behind) lo = Vector2(-1), hi = Vector2(1);
    meshLo_ = glm::min(meshLo_, lo);
    meshHi_ = glm::max(meshHi_, hi);
    items.push_back({r, e, model, false, LookOf(*r), HiddenFaces(*e, mvp, outside[4] == 0 && !behind)});
  }
  if (items.empty() && !(worldPass_ && first == 0)) return;
  // Opaque meshes cover whatever the depth test lets through, so a run of them may go in any
  // order but for exact depth ties: drawn backwards (the meshes, and each one's triangles from
  // their reversed copy) with LEQUAL, the same fragment wins as in the list's order.
  for (size_t i = 0; i < items.size();) {
    size_t j = i;
    while (j < items.size() && items[j].look.color.a >= 1) items[j++].reversed = true;
    std::reverse(items.begin() + std::ptrdiff_t(i), items.begin() + std::ptrdiff_t(j));
    i = j == i ? j + 1 : j;
  }
  MixValue(shadows_);
  MixValue(viewProj_);
  MixValue(lightDir_);
  MixValue(lightColor_);
  MixValue(camPos);
  MixValue(shadowStrength_);
  MixValue(lightViewProj_);
  for (const Item& it : items) {
    MixValue(it.e->vao);
    MixValue(it.e->count);
    MixValue(it.e->hash);
    MixValue(it.model);
    MixValue(it.look.color);
    MixValue(it.look.texture ? it.look.texture->GetInstanceID() : 0);
    MixValue(it.reversed);
    MixValue(it.hidden);
  }
  drewMeshes_ = true;
  if (dry_) return;
  const bool worldRun = worldPass_ && first == 0;
  if (!worldRun) Settle();  // drawn straight into the frame
  if (worldDepth_ && !items.empty()) {
    // Meshes later in the list test against the kept ones' depth.
    worldDepth_ = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, world_.fbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, w_, h_, 0, 0, w_, h_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  }
  // The world's run kept from the last frame: only the boxes around what changed are drawn
  // again, into the kept buffer, which then goes under the rest of the frame.
  std::vector<WorldLayer::Box> redraw, at;
  bool kept = false;
  if (worldRun) {
    std::vector<uint64_t> seeThrough;  // their order decides how they blend
    for (const Item& it : items)
      if (!it.reversed) seeThrough.push_back(it.r->GetInstanceID());
    bool whole = true;
    kept = KeptWorld(meshes, last, camPos, seeThrough, redraw, whole);
    if (kept && !whole) {
      worldBoxes_ = redraw;
      worldBoxesValid_ = true;
    }
    if (!kept) Settle();
    for (const Item& it : items) at.push_back(WorldLayer::ScreenBox(viewProj_, it.model, it.e->lo, it.e->hi, w_, h_));
  }
  const LitProgram* in = nullptr;
  auto use = [&](const LitProgram& p) {
    if (in == &p) return;
    in = &p;
    glUseProgram(p.program.id());
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &viewProj_[0][0]);
    glUniform3f(p.lightDir, lightDir_.x, lightDir_.y, lightDir_.z);
    glUniform3f(p.lightColor, lightColor_.x, lightColor_.y, lightColor_.z);
    glUniform3f(p.camPos, camPos.x, camPos.y, camPos.z);
    if (p.tex >= 0) glUniform1i(p.tex, 0);
    if (shadows_ != LightShadows::None) {
      glUniform1f(p.shadowStrength, shadowStrength_);
      glUniformMatrix4fv(p.lightViewProj, 1, GL_FALSE, &lightViewProj_[0][0]);
      glUniform2f(p.shadowTexel, 1.0f / kShadowMapSize, 1.0f / kShadowMapSize);
      glUniform1i(p.shadowMap, 1);
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, shadowTex_);
      glActiveTexture(GL_TEXTURE0);
    }
  };
  glEnable(GL_DEPTH_TEST);
  GLenum func = 0, culled = 0;
  if (!kept && !items.empty()) worldPixels_ += uint64_t(w_) * uint64_t(h_);
  for (size_t pass = 0; pass < (kept ? redraw.size() : 1); ++pass) {
    if (kept) {
      const WorldLayer::Box& b = redraw[pass];
      worldPixels_ += uint64_t(b[2]) * uint64_t(b[3]);
      glEnable(GL_SCISSOR_TEST);
      glScissor(b[0], b[1], b[2], b[3]);
      glClearColor(frameBg_.r, frameBg_.g, frameBg_.b, 1);
      glClearDepth(1);
      glDepthMask(GL_TRUE);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const Item& it : items) {
      if (kept && !Meets(at[size_t(&it - items.data())], redraw[pass])) continue;
      // A picture that cannot be made draws the mesh in its colour alone.
      const GlTexture tex = it.look.texture ? textures_.Get(it.look.texture.get(), false) : GlTexture{};
      const int mode = int(shadows_);
      const bool textured = tex.id && litTextured_[mode].Ready(mode, true);
      const LitProgram& p = textured ? litTextured_[mode] : lit_[mode];
      if (!textured && !lit_[mode].Ready(mode, false)) continue;  // logged when its build failed
      use(p);
      if (textured) {
        glBindTexture(GL_TEXTURE_2D, tex.id);
        const Vector3 size = it.e->hi - it.e->lo;
        glUniform3f(p.lo, it.e->lo.x, it.e->lo.y, it.e->lo.z);
        glUniform3f(p.size, size.x, size.y, size.z);
        glUniform4f(p.texRect, tex.offset.x, tex.offset.y, tex.scale.x, tex.scale.y);
      }
      const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(it.model)));
      glUniformMatrix4fv(p.model, 1, GL_FALSE, &it.model[0][0]);
      glUniformMatrix3fv(p.normalMat, 1, GL_FALSE, &normalMat[0][0]);
      const Color c = it.look.color;
      glUniform4f(p.color, c.r, c.g, c.b, c.a);
      glBindVertexArray(it.e->vao);
      if (!it.reversed) {
        if (culled) glDisable(GL_CULL_FACE);
        culled = 0;
        // See-through: its depth first, so only its nearest surface is blended over what lies
        // behind, not its far side as well.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        if (func != GL_LESS) glDepthFunc(func = GL_LESS);
        glDrawArrays(GL_TRIANGLES, 0, it.e->count);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthFunc(func = GL_LEQUAL);
        glDrawArrays(GL_TRIANGLES, 0, it.e->count);
        continue;
      }
      if (func != GL_LEQUAL) glDepthFunc(func = GL_LEQUAL);
      if (it.hidden != culled) {
        if (!it.hidden) glDisable(GL_CULL_FACE);
        else glCullFace(it.hidden);
        if (!culled) glEnable(GL_CULL_FACE);
        culled = it.hidden;
      }
      glDrawArrays(GL_TRIANGLES, it.e->count, it.e->count);
    }
  }
  glDepthFunc(GL_LESS);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  if (kept) {
    glDisable(GL_SCISSOR_TEST);
    if (pending_) {
      worldPending_ = true;  // goes under the frame when it is started
    } else {
      CopyBoxes(world_.fbo(), world_.color(), fbo_, {{0, 0, w_, h_}}, w_, h_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    worldDepth_ = true;
  }
}

bool GlRenderer::KeptWorld(const std::vector<FrameMesh>& frameMeshes, size_t last, const Vector3& camPos,
                           const std::vector<uint64_t>& seeThrough, std::vector<WorldLayer::Box>& redraw,
                           bool& whole) {
  std::vector<uint32_t> key;
  auto put = [&key](const auto& v) {
    const size_t at = key.size();
    key.resize(at + (sizeof v + 3) / 4);
    std::memcpy(key.data() + at, &v, sizeof v);
  };
  put(w_), put(h_), put(frameBg_), put(viewProj_), put(camPos), put(shadows_), put(lightDir_), put(lightColor_);
  put(shadowStrength_), put(lightViewProj_);
  for (uint64_t id : seeThrough) put(id);
  // Every mesh of the list, seen or not: all of them throw shadows.
  std::vector<WorldLayer::Mesh> meshes;
  for (size_t i = 0; i < frameMeshes.size(); ++i) {
    const MeshRenderer* m = frameMeshes[i].r;
    const MeshEntry* e = frameMeshes[i].e;
    if (!e) continue;
    uint64_t look = i < last ? 0xcbf29ce484222325ull : 1;  // in the kept run or drawn after it
    auto mix = [&look](const auto& v) {
      const auto* b = reinterpret_cast<const unsigned char*>(&v);
      for (size_t i = 0; i < sizeof v; ++i) look = (look ^ b[i]) * 0x100000001b3ull;
    };
    mix(e->vao), mix(e->count), mix(e->hash), mix(m->materialColor);
    if (const Material* mat = m->sharedMaterial.get()) {
      mix(mat->GetInstanceID());
      mix(mat->GetColor("_Color"));
      const Asset* picture = mat->GetTexture("_MainTex");
      const uint64_t pictureId = picture ? picture->GetInstanceID() : 0;
      mix(pictureId);
      mix(TextureRevisions::Of(pictureId));
    }
    meshes.push_back({m->GetInstanceID(), frameMeshes[i].model, e->lo, e->hi, look});
  }
  // A shadow's edge spreads over the map's texels around it: soft ones a little more.
  const float texel = 2.0f / std::max(glm::length(Vector3(lightViewProj_[0][0], lightViewProj_[1][0], lightViewProj_[2][0])) *
                                          float(kShadowMapSize), 1e-6f);
  const WorldLayer::Sun sun{lightDir_, texel * (shadows_ == LightShadows::Soft ? 3.0f : 2.0f)};
  whole = false;
  redraw = world_.Damage(key, meshes, viewProj_, w_, h_, shadows_ != LightShadows::None ? &sun : nullptr, whole);
  if (!world_.Bind(w_, h_)) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return false;
  }
  return true;
}

GlRenderer::Target* GlRenderer::TargetOf(const RenderTexture& rt) {
  const int w = std::max(rt.width, 1), h = std::max(rt.height, 1);
  Target& t = targets_[rt.GetInstanceID()];
  t.lastFrame = frame_;
  if (t.fbo && t.w == w && t.h == h && t.revision == rt.revision()) return &t;
  DeleteTarget(t);
  t.w = w;
  t.h = h;
  t.revision = rt.revision();
  t.signature = 0;
  glGenFramebuffers(1, &t.fbo);
  glGenTextures(1, &t.color);
  glGenRenderbuffers(1, &t.depth);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, rt.depth > 16 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, rt.depth > 16 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                            GL_RENDERBUFFER, t.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Errorf("Desktop renderer: the render texture \"{}\" ({}x{}) cannot be drawn into", rt.name(), w, h);
    DeleteTarget(t);
    return nullptr;
  }
  return &t;
}

void GlRenderer::DeleteTarget(Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t.fbo = t.color = t.depth = 0;
}

void GlRenderer::RenderToTexture(Camera& cam) {
  RenderTexture* rt = cam.targetTexture.get();
  if (!rt || dry_) return;
  if (!inRender_) drawnOutside_ = true;  // whatever shows the texture changed
  Target* t = TargetOf(*rt);
  if (!t) return;
  // The main frame's batch is not started yet (effects prepare first), but keep it whole.
  const Matrix4 savedVp = viewProj_;
  Submit();
  struct IntoTexture {  // its batches and meshes go to the texture at once, not to the frame
    bool& flag;
    bool was;
    ~IntoTexture() { flag = was; }
  } intoTexture{toTexture_, std::exchange(toTexture_, true)};
  const Color bg = cam.backgroundColor;
  const int view[4] = {int(cam.rect.x * float(t->w)), int(cam.rect.y * float(t->h)),
                       std::max(int(cam.rect.width * float(t->w)), 1), std::max(int(cam.rect.height * float(t->h)), 1)};
  auto clear = [&] {
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    glViewport(view[0], view[1], view[2], view[3]);
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClearDepth(1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
  };
  const std::vector<Renderer*> list = BuildDrawList(&cam);
  // Meshes are drawn as they are met; sprites only batched, so their target can be kept.
  const bool meshes =
      std::any_of(list.begin(), list.end(), [](Renderer* r) { return dynamic_cast<MeshRenderer*>(r) != nullptr; });
  if (meshes) clear();
  const std::vector<FrameMesh> frameMeshes = MeshesOf(list);
  viewProj_ = CameraViewProjection(cam, cam.rect.height > 0 ? float(t->w) * cam.rect.width / (float(t->h) * cam.rect.height) : 1);
  const Vector3 camPos = cam.transform()->position();
  const size_t first = batch_.size();
  meshLo_ = Vector2(1e30f);
  meshHi_ = Vector2(-1e30f);
  for (size_t i = 0; i < list.size(); ++i) {
    if (auto* sr = dynamic_cast<SpriteRenderer*>(list[i])) {
      DrawSprite(*sr);
    } else if (dynamic_cast<MeshRenderer*>(list[i])) {
      size_t j = i + 1;
      while (j < list.size() && dynamic_cast<MeshRenderer*>(list[j])) ++j;
      DrawMeshes(frameMeshes, i, j, camPos);
      i = j - 1;
    }
  }
  if (!meshes) {
    // The same sprites, pictures and view as when the target was last drawn: its pixels stand.
    Flush();
    uint64_t sig = 0xcbf29ce484222325ull;
    auto mix = [&sig](const void* p, size_t bytes) {
      const auto* b = static_cast<const unsigned char*>(p);
      for (size_t i = 0; i < bytes; ++i) sig = (sig ^ b[i]) * 0x100000001b3ull;
    };
    const uint64_t uploads = Uploads();
    mix(&uploads, sizeof uploads);
    mix(&bg, sizeof bg);
    mix(view, sizeof view);
    for (const Command& c : commands_) {
      mix(&c.first, sizeof c.first);
      mix(&c.count, sizeof c.count);
      mix(&c.texture, sizeof c.texture);
      mix(&c.stencil, sizeof c.stencil);
      mix(&c.viewProj, sizeof c.viewProj);
      mix(&c.cutoff, sizeof c.cutoff);
      mix(&c.clip, sizeof c.clip);
    }
    mix(batch_.data(), batch_.size() * sizeof(Vertex));
    if (t->signature == sig) {
      commands_.clear();
      batch_.clear();
      batchStart_ = 0;
      viewProj_ = savedVp;
      glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
      return;
    }
    t->signature = sig;
    clear();
  }
  // Where anything was drawn, in the target's pixels, so that effects reading it can keep to it.
  Vector2 lo(1e30f), hi(-1e30f);
  for (size_t i = first; i < batch_.size(); ++i) {
    const Vector4 c = viewProj_ * Vector4(batch_[i].x, batch_[i].y, batch_[i].z, 1);
    const Vector2 ndc = c.w > 1e-6f ? Vector2(c.x, c.y) / c.w : Vector2(c.x < 0 ? -1e30f : 1e30f, c.y < 0 ? -1e30f : 1e30f);
    lo = glm::min(lo, ndc);
    hi = glm::max(hi, ndc);
  }
  lo = glm::min(lo, meshLo_);
  hi = glm::max(hi, meshHi_);
  lo = glm::clamp(lo, Vector2(-1), Vector2(1));
  hi = glm::clamp(hi, Vector2(-1), Vector2(1));
  drawnTargets_.push_back(t->color);  // whatever shows it changed
  t->drawn = hi.x > lo.x && hi.y > lo.y ? Rect{(lo.x + 1) * 0.5f * float(t->w), (lo.y + 1) * 0.5f * float(t->h),
                                               (hi.x - lo.x) * 0.5f * float(t->w), (hi.y - lo.y) * 0.5f * float(t->h)}
                                        : Rect{0, 0, 0, 0};
  Submit();
  viewProj_ = savedVp;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void GlRenderer::Blur(int width, int height) {
  // At half size: a quarter of the taps for the same spread, which the software renderer needs.
  const int bw = std::max(width / 2, 1), bh = std::max(height / 2, 1);
  if (!blur_.Ready(kOutlineVs, kBlurFs)) return;  // shown sharp; logged when its build failed
  if (!blurFbo_[0] || blurW_ != bw || blurH_ != bh) {
    if (!blurFbo_[0]) {
      glGenFramebuffers(2, blurFbo_);
      glGenTextures(2, blurTex_);
    }
    blurW_ = bw;
    blurH_ = bh;
    for (int i = 0; i < 2; ++i) {
      glBindTexture(GL_TEXTURE_2D, blurTex_[i]);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bw, bh, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glBindFramebuffer(GL_FRAMEBUFFER, blurFbo_[i]);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, blurTex_[i], 0);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error("Desktop renderer: the blur buffers are incomplete; the image is shown sharp");
      glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
      return;
    }
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, blurFbo_[0]);
  glBlitFramebuffer(0, 0, width, height, 0, 0, bw, bh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glUseProgram(blur_.id());
  glUniform1i(blur_.Uniform("uSource"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(quadVao_);
  // Across into the second buffer, then down into the frame.
  glBindFramebuffer(GL_FRAMEBUFFER, blurFbo_[1]);
  glViewport(0, 0, bw, bh);
  glBindTexture(GL_TEXTURE_2D, blurTex_[0]);
  glUniform2f(blur_.Uniform("uStep"), 1.5f / float(bw), 0);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width, height);
  glBindTexture(GL_TEXTURE_2D, blurTex_[1]);
  glUniform2f(blur_.Uniform("uStep"), 0, 1.5f / float(bh));
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glEnable(GL_BLEND);
}

void GlRenderer::ImageEffect(Material& m) {
  const std::string shader = m.shaderName();
  if (shader != kOutlineShader) {
    if (unknownEffects_.insert(shader).second)
      Log::Errorf("Desktop renderer: no image effect \"{}\"; the image is shown unchanged", shader);
    return;
  }
  auto* rt = dynamic_cast<RenderTexture*>(m.GetTexture("_OutlineSource"));
  auto it = rt ? targets_.find(rt->GetInstanceID()) : targets_.end();
  if (it == targets_.end() || !it->second.color) return;  // nothing drawn into it yet
  const Rect drawn = it->second.drawn;
  if (drawn.width <= 0 || drawn.height <= 0) return;  // no shape, no line
  if (!outline_.Ready(kOutlineVs, kOutlineFs)) return;  // logged when its build failed
  // Lines lie within their thickness of the shapes: the software renderer shades only there.
  const int padX = int(m.GetFloat("_LineThicknessX") * float(w_)) + 2, padY = int(m.GetFloat("_LineThicknessY") * float(h_)) + 2;
  const float sx = float(w_) / float(it->second.w), sy = float(h_) / float(it->second.h);
  const int box[4] = {int(drawn.x * sx) - padX, int(drawn.y * sy) - padY, int(drawn.width * sx) + 2 * padX,
                      int(drawn.height * sy) + 2 * padY};
  const float thickness[2] = {m.GetFloat("_LineThicknessX"), m.GetFloat("_LineThicknessY")};
  const float intensity = m.GetFloat("_LineIntensity");
  const int dark = m.GetInt("_Dark");
  float lines[12];
  for (int i = 0; i < 3; ++i) {
    Color c = m.GetColor("_LineColor" + std::to_string(i + 1));
    lines[i * 4] = c.r, lines[i * 4 + 1] = c.g, lines[i * 4 + 2] = c.b, lines[i * 4 + 3] = c.a;
  }
  // The lines are drawn into a picture of their own, kept while the buffer and the settings
  // stay: then the frame takes one tap a pixel instead of the outline's 24.
  uint64_t sig = 0xcbf29ce484222325ull;
  auto mix = [&sig](const void* p, size_t bytes) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < bytes; ++i) sig = (sig ^ b[i]) * 0x100000001b3ull;
  };
  const uint64_t source = it->second.signature, sourceId = it->first;
  mix(&source, sizeof source), mix(&sourceId, sizeof sourceId), mix(box, sizeof box), mix(thickness, sizeof thickness);
  mix(&intensity, sizeof intensity), mix(lines, sizeof lines), mix(&dark, sizeof dark), mix(&w_, sizeof w_), mix(&h_, sizeof h_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_SCISSOR_TEST);
  glScissor(box[0], box[1], box[2], box[3]);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(quadVao_);
  if (!overlayFbo_ || overlayW_ != w_ || overlayH_ != h_) {
    if (!overlayFbo_) {
      glGenFramebuffers(1, &overlayFbo_);
      glGenTextures(1, &overlayTex_);
    }
    overlayW_ = w_;
    overlayH_ = h_;
    overlaySig_ = 0;
    glBindTexture(GL_TEXTURE_2D, overlayTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w_, h_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, overlayFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, overlayTex_, 0);
    overlayBroken_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
    if (overlayBroken_) Log::Error("Desktop renderer: the outline picture's buffer is incomplete; lines are drawn each frame");
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  }
  auto lines3 = [&] {
    glUseProgram(outline_.id());
    glBindTexture(GL_TEXTURE_2D, it->second.color);
    glUniform1i(outline_.Uniform("uSource"), 0);
    glUniform2f(outline_.Uniform("uThickness"), thickness[0], thickness[1]);
    glUniform1f(outline_.Uniform("uIntensity"), intensity);
    glUniform4fv(outline_.Uniform("uLine"), 3, lines);
    glUniform1i(outline_.Uniform("uDark"), dark);
    glDrawArrays(GL_TRIANGLES, 0, 6);
  };
  if (overlayBroken_ || !copy_.Ready(kOutlineVs, kCopyFs)) {
    Settle();
    glEnable(GL_SCISSOR_TEST);
    glScissor(box[0], box[1], box[2], box[3]);
    lines3();
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  if (source == 0 || sig != overlaySig_) {
    overlaySig_ = source == 0 ? 0 : sig;  // a buffer drawn with meshes is not signed: drawn each frame
    glBindFramebuffer(GL_FRAMEBUFFER, overlayFbo_);
    glViewport(0, 0, w_, h_);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_BLEND);
    lines3();
    glEnable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  }
  glDisable(GL_SCISSOR_TEST);
  const PixelBox at{box[0], box[1], box[2], box[3]};
  if (!pending_) return LayOverlay(at);
  if (stepCount_ == steps_.size()) steps_.emplace_back();
  Step& st = steps_[stepCount_++];
  st.batch.commands.clear();
  st.batch.vertices.clear();
  st.overlay = at;
  st.sig = overlaySig_;  // 0 when drawn each frame
}

namespace {
struct Drawn {
  Graphic* graphic;  // handle-guard: a list of this frame's walk, gone with the call
  std::optional<Rect> clip;  // of the rect masks above it
};

void CollectGraphics(GameObject* g, std::optional<Rect> clip, std::vector<Drawn>& out) {
  if (!g->activeInHierarchy()) return;
  clip = RectMask2D::Nested(g, clip);
  for (Graphic* gr : g->GetComponents<Graphic>()) out.push_back({gr, clip});
  for (const auto& ch : g->children()) CollectGraphics(ch.get(), clip, out);
}
}  // namespace

void GlRenderer::DrawCanvas(Canvas& c, const Matrix4& vp) {
  Flush();
  viewProj_ = vp;
  worldCanvas_ = c.renderMode == RenderMode::WorldSpace;
  std::vector<Drawn> graphics;
  CollectGraphics(c.gameObject(), RectMask2D::ClipOf(c.gameObject()->parent()), graphics);
  for (const Drawn& d : graphics) {
    if (!d.graphic->isActiveAndEnabled()) continue;
    // A screen-space canvas's world units are the frame's pixels: the clip is the scissor box.
    // A canvas in the world is drawn unclipped.
    clip_ = kNoClip;
    if (d.clip && !worldCanvas_) {
      // A mask scaled to nothing or past all bounds clips to no pixel rather than overflowing.
      auto px = [](float v) { return std::isfinite(v) ? int(std::clamp(v, -1e7f, 1e7f)) : 0; };
      const int x0 = px(std::floor(d.clip->x)), y0 = px(std::floor(d.clip->y));
      const int x1 = px(std::ceil(d.clip->x + d.clip->width)), y1 = px(std::ceil(d.clip->y + d.clip->height));
      clip_ = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    }
    DrawGraphic(*d.graphic);
  }
  clip_ = kNoClip;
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
    GlTexture tex = sp ? textures_.Get(sp->texture.get()) : textures_.White();
    if (!tex.id) return;
    if (sp && tex.scale != Vector2(1) &&
        (sp->rect.x < 0 || sp->rect.y < 0 || sp->rect.x + sp->rect.width > float(tex.width) ||
         sp->rect.y + sp->rect.height > float(tex.height)))
      tex = textures_.Get(sp->texture.get(), false);  // reaches past the picture: clamped at its own edge
    SetState(tex.id, Stencil::Off);
    Rect uv{0, 0, 1, 1};
    if (sp) uv = {sp->rect.x / tex.width, sp->rect.y / tex.height, sp->rect.width / tex.width, sp->rect.height / tex.height};
    // A gradient shades each corner by its place in the whole rectangle.
    const UIGradient* gradient = UIGradient::ActiveOn(g);
    auto shade = [&, whole = rt->rect()](Vector2 q) { return gradient ? col * gradient->Factor(whole, q) : col; };
    auto piece = [&](Rect q, Rect u) {
      Vector3 p[4] = {Apply(m, q.x, q.y), Apply(m, q.x + q.width, q.y), Apply(m, q.x + q.width, q.y + q.height),
                      Apply(m, q.x, q.y + q.height)};
      if (!gradient) return Quad(p, tex.Uv(u.x, u.y), tex.Uv(u.x + u.width, u.y + u.height), col);
      Vector2 t[4] = {tex.Uv(u.x, u.y), tex.Uv(u.x + u.width, u.y), tex.Uv(u.x + u.width, u.y + u.height),
                      tex.Uv(u.x, u.y + u.height)};
      Color c[4] = {shade(q.min()), shade({q.x + q.width, q.y}), shade(q.max()), shade({q.x, q.y + q.height})};
      for (int k : {1, 2}) {  // triangles 0-1-2 and 0-2-3
        Vector3 tp[3] = {p[0], p[k], p[k + 1]};
        Vector2 tt[3] = {t[0], t[k], t[k + 1]};
        Color tc[3] = {c[0], c[k], c[k + 1]};
        Triangle(tp, tt, tc);
      }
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
        return tex.Uv(uv.x + (q.x - r.x) / std::max(r.width, 1e-6f) * uv.width,
                      uv.y + (q.y - r.y) / std::max(r.height, 1e-6f) * uv.height);
      };
      Vector2 centre(r.x + r.width / 2, r.y + r.height / 2);
      for (size_t i = 0; i < outline.size(); ++i) {
        Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        Vector3 p[3] = {Apply(m, centre.x, centre.y), Apply(m, a.x, a.y), Apply(m, b.x, b.y)};
        Vector2 t[3] = {uvAt(centre), uvAt(a), uvAt(b)};
        Color cs[3] = {shade(centre), shade(a), shade(b)};
        Triangle(p, t, cs);
      }
    } else {
      piece(r, uv);
    }
    return;
  }

  if (auto* text = dynamic_cast<engine::Text*>(&g)) {
    const std::string& s = text->text();
    if (s.empty()) return;
    Rect r = rt->rect();
    // A text's picture is found by these; its texture's id alone may be a name used again.
    Mix(s.data(), s.size());
    MixValue(text->fontSize);
    MixValue(text->alignment);
    MixValue(text->wrapping);
    MixValue(text->supportRichText);
    MixValue(r);
    MixValue(col);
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
    // Rich text's <size=..> is in the label's units: `scale` pixels each.
    TextPicture pic = Text(s, px, Rgb(col), wrap, col3, text->supportRichText ? std::max(scale, 1e-3f) : 0.f);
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
    // A mesh's coordinates may reach past its picture: it keeps a texture of its own, clamped.
    GlTexture tex = texture ? textures_.Get(texture, false) : GlTexture{};
    bool textured = tex.id != 0 && mesh.uv0.size() == mesh.vertices.size();
    const GlTexture white = textures_.White();
    SetState(textured ? tex.id : white.id, Stencil::Off);
    float alphaScale = g.color.a > 0 ? col.a / g.color.a : 0;
    const UIGradient* gradient = UIGradient::ActiveOn(g);
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
      Vector3 p[3];
      Vector2 uv[3] = {white.offset, white.offset, white.offset};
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
        if (gradient) c[k] = c[k] * gradient->Factor(rt->rect(), v);
        c[k].a *= alphaScale;
      }
      if (ok) Triangle(p, uv, c);
    }
  }
}

}  // namespace engine::desktop
