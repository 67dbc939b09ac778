/*
 * Finds which pixel boxes of a kept picture must be drawn again, and owns the framebuffer holding
 * it. Damage compares the frame's meshes with the states stored last time, turns old and new
 * places into boxes through Footprint and Project, and stores the new states. Bind makes the
 * buffer and clears valid_ whenever its storage is new, so it should run before Damage, which then
 * asks for the whole frame. Age gives the buffer back when Bind has not been called for a while.
 */
#include "engine/desktop/world_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine::desktop {
namespace {

constexpr int kPad = 2;  // pixels around a box: filtering and the rasteriser's rounding

// Bits 0, 1 and 2 of k pick hi over lo for x, y and z: k = 5 is (hi.x, lo.y, hi.z).
Vector3 Corner(const Vector3& lo, const Vector3& hi, int k) {
  return {k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z};
}

// The pixel box of points seen through viewProj: of the part of their hull in front of the near
// plane (the points there, and where the lines between them cross it); false when none shows.
template <class Points>
bool Project(const Matrix4& viewProj, const Points& points, size_t n, int width, int height, WorldLayer::Box& box) {
  // How many points lie beyond each of the six clip planes. n may be at most 16, the size of
  // `clip`.
  int outside[6] = {0, 0, 0, 0, 0, 0};
  Vector4 clip[16];
  for (size_t i = 0; i < n; ++i) {
    const Vector4 c = viewProj * Vector4(points[i], 1);
    clip[i] = c;
    outside[0] += c.x < -c.w, outside[1] += c.x > c.w, outside[2] += c.y < -c.w;
    outside[3] += c.y > c.w, outside[4] += c.z < -c.w, outside[5] += c.z > c.w;
  }
  for (int o : outside)
    if (o == int(n)) return false;  // all beyond one plane: nothing of it shows
  // Starts inside out, so lo.x > hi.x afterwards means that no point was added.
  Vector2 lo(1e30f), hi(-1e30f);
  auto add = [&](const Vector4& c) {
    const Vector2 p = Vector2(c) / std::max(c.w, 1e-6f);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  };
  auto front = [](const Vector4& c) { return c.z + c.w; };  // >= 0 before the near plane
  for (size_t i = 0; i < n; ++i) {
    if (front(clip[i]) >= 0) add(clip[i]);
    // Every pair is tried, not just the box's edges: the extra crossings lie inside the same hull
    // and cannot widen the result.
    for (size_t j = i + 1; j < n; ++j) {
      const float a = front(clip[i]), b = front(clip[j]);
      // With a = 3 and b = -1 the crossing is 3/4 of the way from i to j. The signs differ, so a -
      // b is not 0.
      if ((a < 0) != (b < 0)) add(clip[i] + (clip[j] - clip[i]) * (a / (a - b)));
    }
  }
  if (lo.x > hi.x) return false;
  // The view spans -1 to 1, so this moves no visible edge, but it keeps points near the eye from
  // overflowing the int conversions.
  lo = glm::clamp(lo, Vector2(-2), Vector2(2));
  hi = glm::clamp(hi, Vector2(-2), Vector2(2));
  // At width 800, lo.x = -0.5 and hi.x = 0.5 give x0 = 198 and x1 = 602 with the padding.
  const int x0 = std::max(int(std::floor((lo.x + 1) * 0.5f * float(width))) - kPad, 0);
  const int y0 = std::max(int(std::floor((lo.y + 1) * 0.5f * float(height))) - kPad, 0);
  const int x1 = std::min(int(std::ceil((hi.x + 1) * 0.5f * float(width))) + kPad, width);
  const int y1 = std::min(int(std::ceil((hi.y + 1) * 0.5f * float(height))) + kPad, height);
  if (x1 <= x0 || y1 <= y0) return false;
  box = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// A turned mesh can have any of its corners lowest, so all eight are measured.
float LowestY(const Matrix4& model, const Vector3& lo, const Vector3& hi) {
  float y = 1e30f;
  for (int k = 0; k < 8; ++k) y = std::min(y, (model * Vector4(Corner(lo, hi, k), 1)).y);
  return y;
}

}  // namespace

WorldLayer::~WorldLayer() { Release(); }

WorldLayer::Box WorldLayer::ScreenBox(const Matrix4& viewProj, const Matrix4& model, const Vector3& lo, const Vector3& hi,
                                      int width, int height) {
  Vector3 corners[8];
  for (int k = 0; k < 8; ++k) corners[k] = Vector3(model * Vector4(Corner(lo, hi, k), 1));
  // Project writes the box only when it succeeds, so these zeros are the answer for a box out of
  // view.
  Box box{0, 0, 0, 0};
  Project(viewProj, corners, 8, width, height, box);
  return box;
}

void WorldLayer::Footprint(const State& s, const Matrix4& viewProj, int width, int height, const Sun* sun, float floor,
                           std::vector<Box>& out, bool& whole) const {
  // The upright world box around the turned mesh: larger than the mesh, but never missing part of
  // it.
  Vector3 lo(1e30f), hi(-1e30f);
  for (int k = 0; k < 8; ++k) {
    const Vector3 c(s.model * Vector4(Corner(s.lo, s.hi, k), 1));
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  Vector3 points[16];
  size_t n = 0;
  if (sun) {
    // The shadow lies along the sun's rays from the mesh down to the lowest of the meshes it
    // can fall on; its filtered edge a little wider.
    if (sun->direction.y > -0.05f) {  // a low sun throws shadows across everything
      whole = true;
      return;
    }
    lo -= Vector3(sun->blur);
    hi += Vector3(sun->blur);
    const float ground = floor - sun->blur;
    for (int k = 0; k < 8; ++k) {
      const Vector3 p = Corner(lo, hi, k);
      points[n++] = p;
      // Slides the corner along the ray to the ground: from y = 3 to ground 1 with direction.y =
      // -0.5 takes 4 times the direction. A corner already below stays put. The low-sun test above
      // keeps the divisor from nearing 0.
      points[n++] = p + sun->direction * (std::max(p.y - ground, 0.0f) / -sun->direction.y);
    }
  } else {
    for (int k = 0; k < 8; ++k) points[n++] = Corner(lo, hi, k);
  }
  Box box;
  if (Project(viewProj, points, n, width, height, box)) out.push_back(box);
}

std::vector<WorldLayer::Box> WorldLayer::Damage(const std::vector<uint32_t>& key, const std::vector<Mesh>& meshes,
                                                const Matrix4& viewProj, int width, int height, const Sun* sun,
                                                bool& whole) {
  ++epoch_;
  whole = !valid_ || key != key_;
  float floor = 1e30f;
  // Old and new places both count, since the old shadow must be erased down to where it fell. This
  // has to precede the loop below, which overwrites the old states.
  if (sun && !whole) {
    for (const Mesh& m : meshes) floor = std::min(floor, LowestY(m.model, m.lo, m.hi));
    for (const auto& [id, s] : states_) floor = std::min(floor, LowestY(s.model, s.lo, s.hi));
  }
  std::vector<Box> boxes;
  for (const Mesh& m : meshes) {
    auto [it, fresh] = states_.try_emplace(m.id);
    State& s = it->second;
    const bool same = !fresh && s.model == m.model && s.lo == m.lo && s.hi == m.hi && s.look == m.look;
    const State now{m.model, m.lo, m.hi, m.look, epoch_};
    // Footprint may set `whole` midway; the loop still runs on, because every state must be stored
    // for the next frame.
    if (!whole && !same) {
      if (!fresh) Footprint(s, viewProj, width, height, sun, floor, boxes, whole);
      Footprint(now, viewProj, width, height, sun, floor, boxes, whole);
    }
    s = now;
  }
  // A state without this frame's epoch belongs to a mesh that has gone: its old place is drawn
  // again, then it is forgotten.
  for (auto it = states_.begin(); it != states_.end();) {
    if (it->second.epoch == epoch_) {
      ++it;
      continue;
    }
    if (!whole) Footprint(it->second, viewProj, width, height, sun, floor, boxes, whole);
    it = states_.erase(it);
  }
  key_ = key;
  valid_ = true;
  // Boxes that meet or nearly do become one: each box costs a pass over the meshes in it.
  std::vector<Box> merged;
  if (!whole)
    for (const Box& b : boxes) AddMerged(merged, b, 8);
  boxes = std::move(merged);
  double area = 0;
  for (const Box& b : boxes) area += double(b[2]) * double(b[3]);
  // Past 32 boxes or 60% of the frame, one full pass is used instead. On 1000 x 500 that is above
  // 300000 pixels, with any overlap between boxes counted twice.
  if (whole || boxes.size() > 32 || area > 0.6 * double(width) * double(height)) {
    whole = true;
    return {{0, 0, width, height}};
  }
  return boxes;
}

// On success the buffer is left bound for drawing and reading.
bool WorldLayer::Bind(int width, int height) {
  if (broken_) return false;
  // Restarts the count that Age uses to release the buffer.
  unused_ = 0;
  if (!fbo_ || width != w_ || height != h_) {
    if (!fbo_) {
      glGenFramebuffers(1, &fbo_);
      glGenTextures(1, &color_);
      glGenRenderbuffers(1, &depth_);
    }
    w_ = width;
    h_ = height;
    // New storage has undefined contents, so nothing of the last picture can be reused.
    valid_ = false;
    glBindTexture(GL_TEXTURE_2D, color_);  // read by a draw, which costs less than a blit
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);  // as the frame's, to copy it
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error("Desktop renderer: the world's kept buffer is incomplete; every frame draws the world whole");
      // Release leaves broken_ alone; setting it makes later Binds fail at once, without another
      // message. Deleting the bound framebuffer puts GL back on the default one.
      Release();
      broken_ = true;
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return true;
}

// key_ may keep its old value, since valid_ alone already forces a whole frame.
void WorldLayer::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  w_ = h_ = 0;
  valid_ = false;
  states_.clear();
}

void WorldLayer::Age() {
  // Goes on the 121st call since the last Bind.
  if (fbo_ && ++unused_ > 120) Release();
}

}  // namespace engine::desktop
