#pragma once
// Text pictures made with SDL2_ttf, cached by (text, pixel size, colour, wrap, alignment).
// A missing font is reported once; text is then simply not drawn. A text not drawn since the last
// scene unload goes a second of frames later (drawn or not), with the scene that showed it; so
// does an opened font size no text has been made in since then (each lesson's sizes would
// otherwise stay open).
#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine::desktop {

struct TextPicture {
  GLuint id = 0;  // rows top first
  int width = 0;
  int height = 0;
};

class TextCache {
 public:
  explicit TextCache(std::string fontFile);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // align: 0 left, 1 centre, 2 right (between wrapped lines). wrapWidth 0 breaks on newlines only.
  // richUnitPx > 0 draws the text's rich-text tags (pixels per font-size unit of <size=..>);
  // 0 draws the text as it stands.
  TextPicture Get(const std::string& utf8, int pixelSize, uint32_t rgb, int wrapWidth, int align, float richUnitPx = 0);
  void EndFrame(int frames = 300);
  bool fontAvailable();
  size_t openFonts() const { return fonts_.size(); }
  size_t texts() const { return entries_.size(); }

 private:
  TTF_Font* Font(int pixelSize, int style = 0);
  SDL_Surface* RenderRich(const std::string& text, int pixelSize, uint32_t rgb, int wrapWidth, int align, float unitPx);
  struct Entry {
    TextPicture pic;
    uint64_t lastFrame = 0;  // drawn frames
    int64_t lastTick = 0;    // engine frames
    uint64_t epoch = 0;      // AssetUse epoch of the last use
  };
  std::string fontFile_;
  bool fontFailed_ = false;
  struct OpenFont {
    TTF_Font* font = nullptr;
    uint64_t lastFrame = 0;
    int64_t lastTick = 0;
    uint64_t epoch = 0;
  };
  std::map<std::pair<int, int>, OpenFont> fonts_;  // (pixel size, TTF style)
  std::unordered_map<std::string, Entry> entries_;
  uint64_t frame_ = 0;
};

}  // namespace engine::desktop
