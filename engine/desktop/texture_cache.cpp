/*
 * Keeps pictures as GL textures, packing small shared ones into cells of atlas pages and giving
 * others a texture of their own. Get finds an entry by instance id, uploads on first use or when
 * the revision has moved on, and returns the id with the mapping into it. Allocate picks a cell,
 * Upload fills it, and Drop gives a cell or texture back. EndFrame advances the frame count that
 * ages entries and lets decoded pixels go, so it belongs after the frame's Gets. A GL context must
 * be current for nearly all of this.
 */
#include "engine/desktop/texture_cache.h"

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/content/asset_use.h"
#include "engine/content/assets.h"
#include "engine/core/log.h"
#include "engine/render/texture_revisions.h"
#include "engine/scene/scene_manager.h"

namespace engine::desktop {
namespace {

// The smallest power of two, from 8 up, that holds the longer side: 100 x 30 gives 128.
int CellSize(int width, int height) {
  int s = 8;
  while (s < std::max(width, height)) s *= 2;
  return s;
}

// Acts on the texture bound at the moment. GL's default minifying filter wants mipmaps, and with
// only level 0 uploaded the texture would be incomplete.
void Parameters() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

TextureCache::TextureCache() {
  // One picture can have an entry in both maps, so both are searched. The callback holds `this`,
  // which is why the destructor removes it.
  releaser_ = AssetUse::AddReleaser([this](Asset& a) {
    for (auto& map : entries_) {
      auto it = map.find(a.GetInstanceID());
      if (it == map.end()) continue;
      Drop(it->second);
      map.erase(it);
    }
  });
}

TextureCache::~TextureCache() {
  // Removed first, so that no release can reach the maps while they are torn down.
  AssetUse::RemoveReleaser(releaser_);
  Clear();
}

// An entry in a cell carries its page's id, so only entries without a cell delete their texture;
// the pages go once each, afterwards. White's cell goes with its page and is made again on demand.
void TextureCache::Clear() {
  for (auto& map : entries_)
    for (auto& [key, e] : map)
      if (e.cell.page < 0 && e.tex.id) glDeleteTextures(1, &e.tex.id);
  for (auto& map : entries_) map.clear();
  uploaded_.clear();
  for (Page& p : pages_)
    if (p.id) glDeleteTextures(1, &p.id);
  pages_.clear();
  white_ = {};
}

// Tries a slot in a shelf of the same cell size, then a new shelf, then a new page. A 40 x 20
// picture needs a 64 cell and a pitch of 66, so a 1024 page fits 15 in a row. The pitch must fit
// an empty page; kLargestShared sees to that for Get.
bool TextureCache::Allocate(int width, int height, Cell& cell) {
  const int size = CellSize(width, height), pitch = size + 2;
  auto take = [&](int pi) {
    Page& p = pages_[size_t(pi)];
    for (size_t si = 0; si < p.shelves.size(); ++si) {
      Shelf& s = p.shelves[si];
      if (s.size != size) continue;
      int slot = -1;
      if (!s.free.empty()) {
        slot = s.free.back();
        s.free.pop_back();
      } else if ((s.next + 1) * pitch <= p.size) {
        slot = s.next++;
      }
      if (slot < 0) continue;
      cell = {pi, int(si), slot};
      ++p.live;
      return true;
    }
    // Shelves stay in place while their page lives, because cells refer to them by index.
    if (p.top + pitch > p.size) return false;
    // `next` starts at 1: slot 0 goes to this caller.
    p.shelves.push_back({p.top, size, 1, {}});
    p.top += pitch;
    cell = {pi, int(p.shelves.size() - 1), 0};
    ++p.live;
    return true;
  };
  for (size_t i = 0; i < pages_.size(); ++i)
    if (pages_[i].id && take(int(i))) return true;
  // A new page, in the place of a freed one where there is one.
  size_t i = 0, live = 0;
  for (const Page& p : pages_) live += p.id ? 1 : 0;
  while (i < pages_.size() && pages_[i].id) ++i;
  if (i == pages_.size()) pages_.emplace_back();
  Page& p = pages_[i];
  p = Page{};
  p.size = live == 0 ? kFirstPageSize : kPageSize;
  glGenTextures(1, &p.id);
  glBindTexture(GL_TEXTURE_2D, p.id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.size, p.size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  Parameters();
  return take(int(i));
}

// The page's last cell takes the page with it. Its place in the vector stays, with id 0, so the
// page indices in other cells hold. White's cell counts as live too, and keeps its page until
// Clear.
void TextureCache::Release(const Cell& c) {
  if (c.page < 0 || size_t(c.page) >= pages_.size()) return;
  Page& p = pages_[size_t(c.page)];
  p.shelves[size_t(c.shelf)].free.push_back(c.slot);
  if (--p.live == 0) {
    glDeleteTextures(1, &p.id);
    p = Page{};
  }
}

// `rgba` must hold w * h * 4 bytes, with both sides at least 1. Slot 2 of a 64 shelf starts at x =
// 132; the picture itself starts one texel further, at 133, and the offset points there.
void TextureCache::Upload(const Cell& c, int w, int h, const uint8_t* rgba, GlTexture& tex) {
  const Page& p = pages_[size_t(c.page)];
  const Shelf& s = p.shelves[size_t(c.shelf)];
  const int x = c.slot * (s.size + 2), y = s.y;
  // The picture with its edge repeated one texel all round.
  const int bw = w + 2, bh = h + 2;
  std::vector<uint8_t> buf(size_t(bw) * size_t(bh) * 4);
  for (int row = 0; row < bh; ++row) {
    // The first and last rows of the buffer repeat the picture's first and last rows.
    const int sy = std::clamp(row - 1, 0, h - 1);
    const uint8_t* src = rgba + size_t(sy) * size_t(w) * 4;
    uint8_t* dst = buf.data() + size_t(row) * size_t(bw) * 4;
    std::copy_n(src, 4, dst);
    std::copy_n(src, size_t(w) * 4, dst + 4);
    std::copy_n(src + size_t(w - 1) * 4, 4, dst + size_t(w + 1) * 4);
  }
  ++uploads_;
  glBindTexture(GL_TEXTURE_2D, p.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE, buf.data());
  tex.id = p.id;
  tex.width = w;
  tex.height = h;
  const float side = float(p.size);
  tex.offset = {float(x + 1) / side, float(y + 1) / side};
  tex.scale = {float(w) / side, float(h) / side};
}

std::vector<int> TextureCache::PageSizes() const {
  std::vector<int> out;
  for (const Page& p : pages_)
    if (p.id) out.push_back(p.size);
  return out;
}

GlTexture TextureCache::White() {
  if (!white_.id) {
    Cell c;
    if (!Allocate(4, 4, c)) return {};
    const std::vector<uint8_t> px(4 * 4 * 4, 255);
    // Upload sets offset and scale, so the move to the middle has to follow it.
    Upload(c, 4, 4, px.data(), white_);
    white_.offset += white_.scale * 0.5f;  // the cell's middle, whatever the coordinate
    white_.scale = {0, 0};
  }
  return white_;
}

// The entry itself stays in its map: callers erase it or, as Get does, fill it again.
void TextureCache::Drop(Entry& e) {
  if (e.cell.page >= 0) Release(e.cell);
  else if (e.tex.id) glDeleteTextures(1, &e.tex.id);
  e.cell = {};
  e.tex = {};
}

GlTexture TextureCache::Get(Texture2D* t, bool shared) {
  if (!t) return {};
  Entry& e = entries_[shared ? 0 : 1][t->GetInstanceID()];
  // Refreshed for failed entries too, so one still asked for is not aged out and reported again.
  e.lastFrame = frame_;
  if (e.useEpoch != AssetUse::Epoch()) {
    // Once after each scene unload: what is still drawn stays, with the scene loaded last (a
    // lesson opened over a launcher draws its own pictures, and they go with it).
    e.useEpoch = AssetUse::Epoch();
    const int n = SceneManager::sceneCount();
    Scene* s = n > 0 ? SceneManager::GetSceneAt(n - 1) : nullptr;
    AssetUse::Mark(t, s ? s->GetInstanceID() : 0);
  }
  if (e.failed) return e.tex;
  // Widened before multiplying, so large sides do not overflow an int; negative sides count as 0.
  const size_t need = size_t(std::max(t->width, 0)) * size_t(std::max(t->height, 0)) * 4;
  if (e.tex.id) {
    const uint64_t revision = TextureRevisions::Of(t->GetInstanceID());
    if (revision == e.revision) return e.tex;
    // Same size: refilled in place, so the id and cell stay as they were.
    if (t->width == e.tex.width && t->height == e.tex.height && t->pixels.size() >= need) {
      e.revision = revision;
      if (e.cell.page >= 0) {
        Upload(e.cell, t->width, t->height, t->pixels.data(), e.tex);
        return e.tex;
      }
      ++uploads_;
      glBindTexture(GL_TEXTURE_2D, e.tex.id);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels.data());
      return e.tex;
    }
    Drop(e);  // a new size: made afresh below
  }
  e.revision = TextureRevisions::Of(t->GetInstanceID());
  // Pixels let go by EndFrame come back here when the picture needs a new texture.
  if (t->pixels.empty() && !t->file.empty()) t->Decode();
  const size_t have = size_t(std::max(t->width, 0)) * size_t(std::max(t->height, 0)) * 4;
  if (t->width <= 0 || t->height <= 0 || t->pixels.size() < have) {
    Log::Errorf("Desktop renderer: texture '{}' ({}) has no pixels; sprites using it are not drawn", t->name(),
                t->file);
    e.failed = true;
    return {};
  }
  // Only pictures with a file are queued to lose their pixels, since only those can be decoded
  // again.
  if (!t->file.empty()) uploaded_.emplace_back(t);
  // The size tests come first so that a large picture takes no cell. Without a cell, the picture
  // gets its own texture below and cell.page stays -1, which Drop and Clear rely on.
  if (shared && t->width <= kLargestShared && t->height <= kLargestShared && Allocate(t->width, t->height, e.cell)) {
    Upload(e.cell, t->width, t->height, t->pixels.data(), e.tex);
    return e.tex;
  }
  ++uploads_;
  glGenTextures(1, &e.tex.id);
  glBindTexture(GL_TEXTURE_2D, e.tex.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows are stored bottom first, which is GL's own order: v = 0 is the bottom row.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels.data());
  Parameters();
  e.tex.width = t->width;
  e.tex.height = t->height;
  return e.tex;
}

void TextureCache::EndFrame(int frames) {
  ++frame_;
  // The textures hold what was uploaded; a picture whose pixels code changed keeps them.
  size_t freed = 0;
  for (const Ref<Texture2D>& r : uploaded_) {
    Texture2D* t = r.get();
    // A revision other than 0 means the file no longer gives these pixels, so they are kept.
    if (!t || t->file.empty() || t->pixels.empty() || TextureRevisions::Of(t->GetInstanceID()) != 0) continue;
    freed += t->pixels.size();
    // clear() would keep the capacity; swapping with an empty vector frees the memory.
    std::vector<uint8_t>().swap(t->pixels);
  }
  uploaded_.clear();
#ifdef __GLIBC__
  // The threshold is 1 MiB, as much as one 512 x 512 picture; below it the heap is left alone.
  if (freed >= (size_t(1) << 20)) malloc_trim(0);  // a scene's worth of small pictures
#endif
  for (auto& map : entries_)
    for (auto it = map.begin(); it != map.end();) {
      // With 600 frames, an entry last asked for in frame 10 goes when frame_ reaches 611.
      if (frame_ - it->second.lastFrame > uint64_t(frames)) {
        Drop(it->second);
        it = map.erase(it);
      } else {
        ++it;
      }
    }
}

}  // namespace engine::desktop
