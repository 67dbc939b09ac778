/*
 * Turns strings into GL textures and keeps them, with the fonts they were drawn with, until they
 * fall out of use. A request is first looked up by its full set of parameters; a miss renders
 * through SDL_ttf, in one piece for plain text or word by word for styled text, and uploads the
 * result. Every hit stamps the entry with the current frame, tick and asset epoch. The
 * end-of-frame pass reads these stamps to decide what to free, so it has to run once per drawn
 * frame.
 */
#include "engine/desktop/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/content/asset_use.h"
#include "engine/core/log.h"
#include "engine/text/rich_text.h"
#include "engine/time/time.h"

namespace engine::desktop {

TextCache::TextCache(std::string fontFile) : fontFile_(std::move(fontFile)) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Errorf("Desktop host: SDL_ttf does not start ({}); text is not drawn", TTF_GetError());
    fontFailed_ = true;
  }
}

// Deleting the textures needs the GL context they were made in to be current still.
TextCache::~TextCache() {
  for (auto& [key, e] : entries_)
    if (e.pic.id) glDeleteTextures(1, &e.pic.id);
  for (auto& [size, f] : fonts_) TTF_CloseFont(f.font);
}

bool TextCache::fontAvailable() { return Font(16) != nullptr; }

// The style is part of the key because SDL_ttf sets it on the font object itself: bold and regular
// text of one size need separate handles. One failed open sets fontFailed_, after which no size is
// tried again and the error is logged once.
TTF_Font* TextCache::Font(int pixelSize, int style) {
  if (fontFailed_) return nullptr;
  auto it = fonts_.find({pixelSize, style});
  if (it != fonts_.end()) {
    it->second.lastFrame = frame_;
    it->second.lastTick = Time::frameCount();
    it->second.epoch = AssetUse::Epoch();
    return it->second.font;
  }
  TTF_Font* f = TTF_OpenFont(fontFile_.c_str(), pixelSize);
  if (!f) {
    Log::Errorf("Desktop host: font '{}' cannot be opened ({}); text is not drawn", fontFile_, TTF_GetError());
    fontFailed_ = true;
    return nullptr;
  }
  if (style) TTF_SetFontStyle(f, style);
  fonts_[{pixelSize, style}] = OpenFont{f, frame_, Time::frameCount(), AssetUse::Epoch()};
  return f;
}

namespace {

// A stretch of text in one font and colour. The font pointer is borrowed from fonts_, which closes
// fonts only at the end of a frame or on destruction, so it holds through a whole render.
struct Piece {
  TTF_Font* font = nullptr;
  SDL_Color color{};
  std::string text;
  int width = 0;
  bool space = false;
};

struct Line {
  std::vector<Piece> pieces;
  int width = 0;
  int ascent = 0;
  int descent = 0;
};

// Copies src over dst at (x, y) wherever src is more opaque: pieces only touch at italic overhangs.
void Stamp(SDL_Surface* dst, SDL_Surface* src, int x, int y) {
  for (int row = 0; row < src->h; ++row) {
    int dy = y + row;
    if (dy < 0 || dy >= dst->h) continue;
    auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + row * src->pitch);
    auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
    for (int col = 0; col < src->w; ++col) {
      int dx = x + col;
      if (dx < 0 || dx >= dst->w) continue;
      // Alpha is the top byte in ARGB8888. Taking the more opaque pixel keeps a slanted overhang
      // that the next piece's transparent margin would otherwise erase.
      if ((s[col] >> 24) > (d[dx] >> 24)) d[dx] = s[col];
    }
  }
}

}  // namespace

// Lays the runs out into lines first, as the surface's size depends on the widest line and the sum
// of line heights, then draws them. The caller owns the returned surface; null means a font or
// surface failed or nothing had any width.
SDL_Surface* TextCache::RenderRich(const std::string& text, int pixelSize, uint32_t rgb, int wrapWidth, int align,
                                   float unitPx) {
  // Style sizes are in text units, unitPx pixels each. At 32 px and 2 px per unit the base is 16
  // units, and a run of size 24 is opened at 48 px.
  const float baseUnits = unitPx > 0 ? float(pixelSize) / unitPx : float(pixelSize);
  std::vector<Line> lines(1);
  std::vector<Piece> word;  // the word being read, possibly over several styles
  int wordWidth = 0;
  Piece pendingSpace;
  bool hasSpace = false;
  auto fits = [&](int extra) { return wrapWidth <= 0 || lines.back().width + extra <= wrapWidth; };
  auto place = [&](Piece p) {
    Line& l = lines.back();
    l.width += p.width;
    l.ascent = std::max(l.ascent, TTF_FontAscent(p.font));
    // SDL_ttf gives the descent as a negative number, so it is negated to add up with the ascent.
    l.descent = std::max(l.descent, -TTF_FontDescent(p.font));
    l.pieces.push_back(std::move(p));
  };
  // Places the finished word, moving it to a new line when it does not fit. With a wrap width of
  // 100, a line of 70, a space of 5 and a word of 30 make 105: the word wraps and the space is
  // dropped. A word wider than the limit is not split, and on an empty line it stays there.
  auto endWord = [&] {
    if (word.empty()) return;
    int spaceWidth = hasSpace ? pendingSpace.width : 0;
    if (!lines.back().pieces.empty() && !fits(spaceWidth + wordWidth)) {
      lines.emplace_back();
      hasSpace = false;
    }
    if (hasSpace && !lines.back().pieces.empty()) place(pendingSpace);
    for (Piece& p : word) place(std::move(p));
    word.clear();
    wordWidth = 0;
    hasSpace = false;
  };
  for (const auto& run : engine::text::ParseRichText(text, baseUnits)) {
    int px = run.style.size > 0 ? std::max(1, int(std::lround(run.style.size * (unitPx > 0 ? unitPx : 1)))) : pixelSize;
    int style = (run.style.bold ? TTF_STYLE_BOLD : 0) | (run.style.italic ? TTF_STYLE_ITALIC : 0);
    TTF_Font* font = Font(px, style);
    if (!font) return nullptr;
    // The default colour 0xRRGGBB gains a full alpha byte to match the runs' RGBA order: 0x336699
    // becomes 0x336699FF.
    uint32_t c = run.style.hasColor ? run.style.rgba : (rgb << 8 | 0xFF);
    SDL_Color color{Uint8(c >> 24), Uint8(c >> 16), Uint8(c >> 8), Uint8(c)};
    auto measure = [&](Piece& p) {
      int w = 0, h = 0;
      TTF_SizeUTF8(p.font, p.text.c_str(), &w, &h);
      p.width = w;
    };
    size_t i = 0;
    while (i < run.text.size()) {
      char ch = run.text[i];
      if (ch == '\n') {
        endWord();
        // An empty line is as high as the style it was left in.
        if (lines.back().pieces.empty()) {
          lines.back().ascent = std::max(lines.back().ascent, TTF_FontAscent(font));
          lines.back().descent = std::max(lines.back().descent, -TTF_FontDescent(font));
        }
        lines.emplace_back();
        hasSpace = false;
        ++i;
        continue;
      }
      if (ch == ' ') {
        endWord();
        // The space waits until a word follows it on the same line. Another space overwrites it,
        // so several in a row take the width of one, and those at a line's start or end take none.
        pendingSpace = Piece{font, color, " ", 0, true};
        measure(pendingSpace);
        hasSpace = true;
        ++i;
        continue;
      }
      size_t j = run.text.find_first_of(" \n", i);
      if (j == std::string::npos) j = run.text.size();
      Piece p{font, color, run.text.substr(i, j - i), 0, false};
      measure(p);
      wordWidth += p.width;
      // The word stays open across runs, so a style change in the middle of it gives no place to
      // break the line.
      word.push_back(std::move(p));
      i = j;
    }
  }
  endWord();
  int width = 0, height = 0;
  for (Line& l : lines) {
    // A line begun by a trailing newline has no height yet and takes that of the base font.
    if (l.ascent + l.descent == 0) {
      TTF_Font* f = Font(pixelSize);
      l.ascent = TTF_FontAscent(f);
      l.descent = -TTF_FontDescent(f);
    }
    width = std::max(width, l.width);
    height += l.ascent + l.descent;
  }
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  int y = 0;
  for (const Line& l : lines) {
    int x = align == 1 ? (width - l.width) / 2 : align == 2 ? width - l.width : 0;
    for (const Piece& p : l.pieces) {
      if (!p.space) {
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), p.color);
        if (glyphs) {
          SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
          // Lowers smaller fonts onto the line's common baseline: in a line of ascent 40, a piece
          // of ascent 15 starts 25 pixels down.
          if (argb) Stamp(out, argb, x, y + l.ascent - TTF_FontAscent(p.font));
          SDL_FreeSurface(argb);
          SDL_FreeSurface(glyphs);
        }
      }
      x += p.width;
    }
    y += l.ascent + l.descent;
  }
  return out;
}

// The cache keeps ownership of the returned texture. Its id is good only until an end-of-frame
// pass drops the entry, so callers ask again each frame instead of storing it.
TextPicture TextCache::Get(const std::string& text, int pixelSize, uint32_t rgb, int wrapWidth, int align,
                           float richUnitPx) {
  if (text.empty() || pixelSize <= 0) return {};
  const bool tagged = richUnitPx > 0 && text.find('<') != std::string::npos;
  // The text comes last because it may contain the separator itself. Untagged text puts 0 for the
  // unit, so it shares one picture whatever unit is asked for.
  std::string key = fmt::format("{}|{}|{}|{}|{}|{}", pixelSize, rgb, wrapWidth, align, tagged ? richUnitPx : 0.f, text);
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastFrame = frame_;
    it->second.lastTick = Time::frameCount();
    it->second.epoch = AssetUse::Epoch();
    return it->second.pic;
  }
  TTF_Font* font = Font(pixelSize);
  if (!font) return {};
  SDL_Surface* s = nullptr;
  std::vector<engine::text::RichRun> runs;
  if (tagged) runs = engine::text::ParseRichText(text, float(pixelSize) / richUnitPx);
  if (engine::text::HasRichStyle(runs)) {
    s = RenderRich(text, pixelSize, rgb, wrapWidth, align, richUnitPx);
  } else {
    // Text without styles of its own draws in one piece, its tags removed.
    std::string plain;
    if (tagged) for (const auto& r : runs) plain += r.text;
    const std::string& shown = tagged ? plain : text;
    if (shown.empty()) return {};
    // The alignment is state of the shared font handle, so it is set before each render.
    TTF_SetFontWrappedAlign(font, align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                               : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Color c{Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255};
    // A wrap length of 0 makes SDL_ttf break only at newlines.
    s = TTF_RenderUTF8_Blended_Wrapped(font, shown.c_str(), c, Uint32(wrapWidth > 0 ? wrapWidth : 0));
  }
  Entry e;
  e.lastFrame = frame_;
  e.lastTick = Time::frameCount();
  e.epoch = AssetUse::Epoch();
  if (s) {
    // ABGR8888 is R, G, B, A in memory on little-endian machines: GL's RGBA bytes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (rgba) {
      glGenTextures(1, &e.pic.id);
      glBindTexture(GL_TEXTURE_2D, e.pic.id);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
      // GL counts the row length in pixels and the pitch is in bytes, 4 to a pixel. It goes back
      // to 0 afterwards, or later uploads would read their rows with this width.
      glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
      glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      e.pic.width = rgba->w;
      e.pic.height = rgba->h;
      SDL_FreeSurface(rgba);
    }
  } else {
    Log::Errorf("Desktop host: text cannot be rendered ({})", TTF_GetError());
  }
  // A failed render is stored too, with texture id 0, so the same text is not tried and logged
  // again on every frame.
  entries_[key] = e;
  return e.pic;
}

void TextCache::EndFrame(int frames) {
  ++frame_;
  const uint64_t epoch = AssetUse::Epoch();
  // A second of frames, drawn or not: a screen kept unchanged draws few of them.
  const int64_t now = Time::frameCount();
  // Either counter running past the grace period is enough.
  auto graceOver = [&](uint64_t lastFrame, int64_t lastTick) {
    return frame_ - lastFrame > uint64_t(AssetUse::kGraceFrames) || now - lastTick > AssetUse::kGraceFrames;
  };
  for (auto it = entries_.begin(); it != entries_.end();) {
    const uint64_t idle = frame_ - it->second.lastFrame;
    // An entry goes after more than `frames` drawn frames without use, or sooner when the epoch
    // has moved on since its last use and the grace is over. With `frames` at 300, the 301st idle
    // pass frees it even in an unchanged epoch.
    if (idle > uint64_t(frames) || (it->second.epoch != epoch && graceOver(it->second.lastFrame, it->second.lastTick))) {
      if (it->second.pic.id) glDeleteTextures(1, &it->second.pic.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  // A font is only needed to make a new text picture: one unused since the last scene unload
  // closes, and opens again when a text needs it.
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    if (it->second.epoch != epoch && graceOver(it->second.lastFrame, it->second.lastTick)) {
      TTF_CloseFont(it->second.font);
      it = fonts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::desktop
