#include "engine/desktop/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine::desktop {

TextCache::TextCache(std::string fontFile) : fontFile_(std::move(fontFile)) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Errorf("Desktop host: SDL_ttf does not start ({}); text is not drawn", TTF_GetError());
    fontFailed_ = true;
  }
}

TextCache::~TextCache() {
  for (auto& [key, e] : entries_)
    if (e.pic.id) glDeleteTextures(1, &e.pic.id);
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

bool TextCache::fontAvailable() { return Font(16) != nullptr; }

TTF_Font* TextCache::Font(int pixelSize) {
  if (fontFailed_) return nullptr;
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontFile_.c_str(), pixelSize);
  if (!f) {
    Log::Errorf("Desktop host: font '{}' cannot be opened ({}); text is not drawn", fontFile_, TTF_GetError());
    fontFailed_ = true;
    return nullptr;
  }
  fonts_[pixelSize] = f;
  return f;
}

TextPicture TextCache::Get(const std::string& text, int pixelSize, uint32_t rgb, int wrapWidth, int align) {
  if (text.empty() || pixelSize <= 0) return {};
  std::string key = fmt::format("{}|{}|{}|{}|{}", pixelSize, rgb, wrapWidth, align, text);
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastFrame = frame_;
    return it->second.pic;
  }
  TTF_Font* font = Font(pixelSize);
  if (!font) return {};
  TTF_SetFontWrappedAlign(font, align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                             : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Color c{Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255};
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), c, Uint32(wrapWidth > 0 ? wrapWidth : 0));
  Entry e;
  e.lastFrame = frame_;
  if (s) {
    // ABGR8888 is R, G, B, A in memory on little-endian machines: GL's RGBA bytes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (rgba) {
      glGenTextures(1, &e.pic.id);
      glBindTexture(GL_TEXTURE_2D, e.pic.id);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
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
  entries_[key] = e;
  return e.pic;
}

void TextCache::EndFrame(int frames) {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastFrame > uint64_t(frames)) {
      if (it->second.pic.id) glDeleteTextures(1, &it->second.pic.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::desktop
