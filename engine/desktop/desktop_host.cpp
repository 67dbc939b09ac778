/*
 * Opens an SDL window with a GL context and drives the engine from it. Each frame pumps window
 * events into pause flags and input, applies the due script steps, advances the runtime, then
 * renders and swaps if the picture changed. Run paces frames by the display or a timer, while
 * Execute picks between a screenshot, a fixed number of frames and an open-ended run. The Impl
 * holds all state the steps share; its window pointer alone decides whether the host counts as
 * open, and the renderer must be released before the GL context.
 */
#include "engine/video/video_player.h"
#include "engine/desktop/desktop_host.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/desktop/back_buffer_age.h"
#include "engine/desktop/desktop_input.h"
#include "engine/desktop/gl_renderer.h"
#include "engine/desktop/pointer_script.h"
#include "engine/device/device.h"
#include "engine/events/event_system.h"
#include "engine/image/image_codec.h"
#include "engine/input/cursor.h"
#include "engine/render/screen.h"

namespace engine {

struct DesktopHost::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  std::unique_ptr<desktop::GlRenderer> renderer;
  desktop::DesktopInput input;
  std::optional<desktop::PointerScript> script;
  double scriptStart = 0;
  double clock = 0;
  bool vsync = true;
  // A value outside SDL's intervals of -1, 0 and 1, so the first ApplySwapInterval does not
  // mistake it for one already set.
  int swapInterval = -100;
  bool quit = false;
  bool minimised = false;
  bool focused = true;
  bool drawn = false;
  bool presented = false;  // the last frame put a new picture on the screen

  // Worked out from both flags, not from the single event: a window restored without focus stays
  // paused until it gains focus.
  void UpdatePause() { Runtime::SetPaused(minimised || !focused); }

  // Called on every pass of Run because the platform's vsync count may change while running; an
  // unchanged value returns before reaching SDL. A fixed step asks for 0, so its frames need not
  // wait for the display.
  void ApplySwapInterval(bool fixedStep) {
    int want = (!vsync || fixedStep) ? 0 : Device::Platform().VSyncCount();
    if (want == swapInterval) return;
    swapInterval = want;
    if (SDL_GL_SetSwapInterval(want) != 0 && want != 0)
      Log::Warningf("Desktop host: vsync is not available ({}); frames are paced by time", SDL_GetError());
  }

  void PumpEvents() {
    // Mouse events come in window units, drawing in pixels. On a high-density display a 1280x720
    // window can have a 2560x1440 drawable, so the input code needs both sizes to convert.
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) {
        quit = true;
      } else if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED: minimised = true; UpdatePause(); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED: minimised = false; UpdatePause(); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; UpdatePause(); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; UpdatePause(); break;
          case SDL_WINDOWEVENT_CLOSE: quit = true; break;
          // The window's pixels may be lost: the next frame draws afresh.
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (renderer) renderer->Invalidate();
            break;
          default: break;
        }
      } else {
        input.Handle(e, {float(ww), float(wh)}, {float(dw), float(dh)});
      }
    }
  }
};

DesktopHost::DesktopHost() : impl_(std::make_unique<Impl>()) {}
DesktopHost::~DesktopHost() { Close(); }

bool DesktopHost::isOpen() const { return impl_->window != nullptr; }

// A second call while open changes nothing and ignores its options. Once the window exists, a
// failure is unwound through Close, which copes with a missing context or renderer.
bool DesktopHost::Open(const DesktopOptions& o) {
  if (isOpen()) return true;
  // The software renderer rasterises on a thread per core by default; past four, the town's
  // frame spends the extra threads' time handing work over and waiting. Four keep a frame drawn
  // whole at 60 a second, fewer do not. Read when the GL driver starts; a value set stands.
  setenv("LP_NUM_THREADS", std::to_string(std::min(std::max(std::thread::hardware_concurrency(), 1u), 4u)).c_str(), 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Errorf("Desktop host: no video ({})", SDL_GetError());
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  int w = o.width > 0 ? o.width : 1280, h = o.height > 0 ? o.height : 720;
  impl_->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!impl_->window) {
    Log::Errorf("Desktop host: the window cannot be opened ({})", SDL_GetError());
    // Close returns at once without a window, so the subsystems started above are released here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  impl_->gl = SDL_GL_CreateContext(impl_->window);
  // The version is major times ten plus minor, so 33 means 3.3. The query needs a current context,
  // which SDL_GL_CreateContext has just provided.
  if (!impl_->gl || epoxy_gl_version() < 33) {
    Log::Errorf("Desktop host: OpenGL 3.3 core is not available ({})", SDL_GetError());
    Close();
    return false;
  }
  impl_->renderer = std::make_unique<desktop::GlRenderer>(o.fontFile);
  if (!impl_->renderer->Init()) {
    Close();
    return false;
  }
  // The host may be opened again after Close, so nothing may carry over from the last window. The
  // swap interval belongs to the GL context, and the new one has to be told afresh.
  impl_->vsync = o.vsync;
  impl_->swapInterval = -100;
  impl_->quit = false;
  impl_->minimised = false;
  impl_->focused = true;
  impl_->drawn = false;
  impl_->presented = false;
  impl_->clock = 0;
  SDL_StartTextInput();
  EventSystem::current();  // keeps the event system (and its per-frame hook) loaded: input reaches UI
  AudioSystem::UseDesktopBackend();  // falls back to silence without an audio device
  VideoPlayer::SetDecodePictures(true);
  return true;
}

// Does nothing when already closed, so the destructor may follow an explicit call. Sound and video
// decoding are detached first, then GL objects, context and window go in order of dependence.
void DesktopHost::Close() {
  if (!impl_->window) return;
  VideoPlayer::SetDecodePictures(false);
  AudioSystem::SetBackend(nullptr);
  // GL deletions act on whichever context is current, so this one is selected before the renderer
  // goes.
  if (impl_->gl) SDL_GL_MakeCurrent(impl_->window, impl_->gl);
  impl_->renderer.reset();  // GL objects go while the context lives
  if (TTF_WasInit()) TTF_Quit();
  if (impl_->gl) SDL_GL_DeleteContext(impl_->gl);
  impl_->gl = nullptr;
  SDL_StopTextInput();
  SDL_DestroyWindow(impl_->window);
  impl_->window = nullptr;
  impl_->script.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Script times count from the moment of loading: loaded at clock 12, a step at 0.5 falls due at
// 12.5. A failed load also drops the script that was playing.
bool DesktopHost::LoadScript(const std::string& file) {
  impl_->script = desktop::PointerScript::Load(file);
  impl_->scriptStart = impl_->clock;
  return impl_->script.has_value();
}

bool DesktopHost::SetScriptJson(const std::string& json) {
  impl_->script = desktop::PointerScript::Parse(json);
  impl_->scriptStart = impl_->clock;
  return impl_->script.has_value();
}

double DesktopHost::clock() const { return impl_->clock; }

bool DesktopHost::RunFrame(double dt, bool draw) {
  Impl& s = *impl_;
  if (!s.window) return false;
  // Events and script steps come before Runtime::Step so that the step sees this frame's input.
  s.PumpEvents();
  if (s.script) s.script->Apply(s.clock - s.scriptStart);
  if (Cursor::visible() != (SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE)) SDL_ShowCursor(Cursor::visible() ? SDL_ENABLE : SDL_DISABLE);
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(s.window, &dw, &dh);
  // A window without drawable pixels leaves the last resolution in place, so layout code does not
  // see a zero size.
  if (dw > 0 && dh > 0) Screen::SetResolution(dw, dh);
  if (Device::Platform().ScreenSleepMode() == ScreenSleep::NeverSleep) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
  Runtime::Step(dt);
  // Advanced after the step, so a script loaded before the first frame gets its time 0 in that
  // frame.
  s.clock += dt;
  if (draw) Redraw();
  // Acted on last: the frame in which the close request arrives is still stepped and drawn.
  if (s.quit) Runtime::Quit();
  return !s.quit;
}

void DesktopHost::Redraw() {
  Impl& s = *impl_;
  if (!s.window) return;
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(s.window, &dw, &dh);
  if (dw <= 0 || dh <= 0 || s.minimised) return;
  SDL_GL_MakeCurrent(s.window, s.gl);
  // The age describes the buffer about to be drawn into, so it is asked for with the context
  // current and before Render and the swap.
  s.renderer->SetBackBufferAge(desktop::BackBufferAge(s.window));
  // A frame that would show the last picture again keeps it on the screen: no drawing, no swap.
  s.presented = s.renderer->Render(dw, dh);
  if (!s.presented) return;
  // Stays set through later kept frames, since ReadPixels can still return the earlier picture.
  s.drawn = true;
  SDL_GL_SwapWindow(s.window);
}

void DesktopHost::Run() {
  using clk = std::chrono::steady_clock;
  auto last = clk::now();
  while (isOpen()) {
    impl_->ApplySwapInterval(false);
    auto start = clk::now();
    if (impl_->minimised) {
      // Nothing is shown: wait for the window to come back instead of spinning.
      SDL_WaitEventTimeout(nullptr, 100);
      impl_->PumpEvents();
      // Restarts the measurement, so the time spent minimised does not reach the runtime as one
      // huge step.
      last = clk::now();
      if (impl_->quit) {
        Runtime::Quit();
        return;
      }
      continue;
    }
    // Measured from start to start, so it covers the previous frame's work, swap and sleep.
    double dt = std::chrono::duration<double>(start - last).count();
    last = start;
    if (!RunFrame(dt)) return;
    int fps = Device::Platform().TargetFrameRate();
    // A kept picture is not swapped, so vsync does not pace that frame either.
    if (fps <= 0 && (impl_->swapInterval <= 0 || !impl_->presented)) {
      // The display's rate when vsync does not pace the loop.
      SDL_DisplayMode mode;
      fps = SDL_GetWindowDisplayMode(impl_->window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    }
    // Counted from the frame's start, so work uses up part of the wait: at 60 a second the slot is
    // 16666 microseconds, and a frame that took 10000 sleeps about 6666. A late frame does not
    // sleep.
    if (fps > 0) std::this_thread::sleep_until(start + std::chrono::microseconds(1000000 / fps));
  }
}

// A screenshot takes precedence over a plain frame count, and a negative count without one means
// run until quit. The script is loaded first, so its time starts with the first frame run here.
int DesktopHost::Execute(const DesktopRun& run) {
  if (!isOpen()) {
    Log::Error("Desktop host: Execute needs an open window");
    return 1;
  }
  if (!run.script.empty() && !LoadScript(run.script)) return 1;
  if (!run.screenshot.empty()) {
    impl_->ApplySwapInterval(true);
    // A count of zero or less still runs one frame, as the screenshot needs a picture. With the
    // fixed step, 30 frames advance the clock by half a second however long they take.
    long n = run.frames > 0 ? run.frames : 1;
    for (long i = 0; i < n; ++i)
      if (!RunFrame(1.0 / 60.0)) break;
    return RenderToPng(run.screenshot) ? 0 : 1;
  }
  if (run.frames >= 0) {
    impl_->ApplySwapInterval(false);
    using clk = std::chrono::steady_clock;
    auto last = clk::now();
    for (long i = 0; i < run.frames; ++i) {
      auto now = clk::now();
      // Real elapsed time, with no timed sleep between frames; the first step is close to zero.
      if (!RunFrame(std::chrono::duration<double>(now - last).count())) break;
      last = now;
    }
    return 0;
  }
  Run();
  return 0;
}

// These counters read 0 while there is no renderer, before Open and after Close.
size_t DesktopHost::meshesOnGpu() const { return impl_->renderer ? impl_->renderer->meshesOnGpu() : 0; }
uint64_t DesktopHost::framesKept() const { return impl_->renderer ? impl_->renderer->framesKept() : 0; }
uint64_t DesktopHost::pixelsCopiedToWindow() const { return impl_->renderer ? impl_->renderer->copiedPixels() : 0; }
uint64_t DesktopHost::worldPixelsDrawn() const { return impl_->renderer ? impl_->renderer->worldPixelsDrawn() : 0; }
void DesktopHost::Invalidate() {
  if (impl_->renderer) impl_->renderer->Invalidate();
}

// Empty until a frame has been presented since Open; RenderToPng relies on that to report a
// missing picture.
Bitmap DesktopHost::ReadPixels() const {
  if (!impl_->renderer || !impl_->drawn) return {};
  SDL_GL_MakeCurrent(impl_->window, impl_->gl);
  return impl_->renderer->ReadPixels();
}

bool DesktopHost::RenderToPng(const std::string& file) const {
  Bitmap img = ReadPixels();
  if (img.Empty()) {
    Log::Errorf("Desktop host: no frame drawn yet; '{}' not written", file);
    return false;
  }
  std::string err = WritePngFile(img, file);
  if (!err.empty()) {
    Log::Errorf("Desktop host: screenshot '{}' not written ({})", file, err);
    return false;
  }
  return true;
}

}  // namespace engine
