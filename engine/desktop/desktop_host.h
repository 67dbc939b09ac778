#pragma once
// The host for a real desktop: an SDL2 window with an OpenGL 3.3 renderer, the frame loop at the
// display's rate (or the platform's target frame rate), pause on minimise or focus loss, real
// input and SDL_mixer sound. The engine itself is set up by the caller (content, first scene).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/image/bitmap.h"

namespace engine {

inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct DesktopOptions {
  int width = 1280;  // a phone-like 16:9 landscape window
  int height = 720;
  std::string title = "Kids Lessons";
  bool vsync = true;
  bool hidden = false;
  std::string fontFile = kDefaultFontFile;
};

// What a run does: --screenshot FILE, --frames N, --script FILE.
struct DesktopRun {
  std::string screenshot;  // write the last frame here (frames at a fixed 1/60 s step)
  long frames = -1;        // -1: until quit
  std::string script;      // pointer events replayed on the frame clock
};

class DesktopHost {
 public:
  DesktopHost();
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Opens the window and the renderer; false (logged) when there is no video or OpenGL 3.3.
  bool Open(const DesktopOptions& options = {});
  bool isOpen() const;
  void Close();

  // One frame: window and input events, due script steps, Runtime::Step(dt), drawing and
  // presenting (unless `draw` is false: the frame is stepped but not drawn). False once the
  // window was asked to close.
  bool RunFrame(double dt, bool draw = true);
  // Draws and presents the current state again without stepping it.
  void Redraw();
  // Frames with the measured time until the window closes or the app quits.
  void Run();
  // Runs as asked (see DesktopRun); 0 on success.
  int Execute(const DesktopRun& run);

  // Replays a pointer script from the current frame clock on (false, logged, when unreadable).
  bool LoadScript(const std::string& file);
  bool SetScriptJson(const std::string& json);
  double clock() const;  // seconds of frames run

  // The last drawn frame, rows top first.
  Bitmap ReadPixels() const;
  bool RenderToPng(const std::string& file) const;
  // Meshes whose vertices the renderer holds on the GPU.
  size_t meshesOnGpu() const;
  // Frames whose picture was the last one again, so kept instead of drawn (since Open).
  uint64_t framesKept() const;
  // Pixels of the world's meshes drawn since Open: a frame keeps the picture of those that did
  // not change.
  uint64_t worldPixelsDrawn() const;
  // Pixels of frames copied to the window since Open: only what changed since the picture its
  // back buffer holds, where the window system tells how old that is.
  uint64_t pixelsCopiedToWindow() const;
  // The next frame draws afresh, whatever it shows.
  void Invalidate();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
