#include "engine/desktop/texture_cache.h"

#include "engine/content/assets.h"
#include "engine/core/log.h"
#include "engine/render/texture_revisions.h"

namespace engine::desktop {

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
  for (auto& [key, e] : entries_)
    if (e.tex.id) glDeleteTextures(1, &e.tex.id);
  entries_.clear();
  if (white_) glDeleteTextures(1, &white_);
  white_ = 0;
}

GLuint TextureCache::White() {
  if (!white_) {
    const uint8_t px[4] = {255, 255, 255, 255};
    ++uploads_;
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return white_;
}

GlTexture TextureCache::Get(Texture2D* t) {
  if (!t) return {};
  Entry& e = entries_[t->GetInstanceID()];
  e.lastFrame = frame_;
  if (e.failed) return e.tex;
  if (e.tex.id) {
    const uint64_t revision = TextureRevisions::Of(t->GetInstanceID());
    if (revision == e.revision) return e.tex;
    if (t->width == e.tex.width && t->height == e.tex.height &&
        t->pixels.size() >= size_t(t->width) * size_t(t->height) * 4) {
      e.revision = revision;
      ++uploads_;
      glBindTexture(GL_TEXTURE_2D, e.tex.id);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels.data());
      return e.tex;
    }
    glDeleteTextures(1, &e.tex.id);  // a new size: made afresh below
    e.tex = {};
  }
  e.revision = TextureRevisions::Of(t->GetInstanceID());
  if (t->pixels.empty() && !t->file.empty()) t->Decode();
  size_t need = size_t(t->width) * size_t(t->height) * 4;
  if (t->width <= 0 || t->height <= 0 || t->pixels.size() < need) {
    Log::Errorf("Desktop renderer: texture '{}' ({}) has no pixels; sprites using it are not drawn", t->name(),
                t->file);
    e.failed = true;
    return {};
  }
  ++uploads_;
  glGenTextures(1, &e.tex.id);
  glBindTexture(GL_TEXTURE_2D, e.tex.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows are stored bottom first, which is GL's own order: v = 0 is the bottom row.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  e.tex.width = t->width;
  e.tex.height = t->height;
  return e.tex;
}

void TextureCache::EndFrame(int frames) {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastFrame > uint64_t(frames)) {
      if (it->second.tex.id) glDeleteTextures(1, &it->second.tex.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::desktop
