#include "engine/desktop/back_buffer_age.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/glx.h>

#include <cstring>

namespace engine::desktop {

int BackBufferAge(SDL_Window*) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return 0;
  // The offscreen driver draws into a pbuffer, whose swap does nothing: it keeps every pixel.
  if (std::strcmp(driver, "offscreen") == 0) return 1;
  // An X11 window's context is GLX's unless SDL was asked for EGL; SDL has loaded the library.
  if (std::strcmp(driver, "x11") == 0 && glXGetCurrentContext()) {
    Display* d = glXGetCurrentDisplay();
    if (!d || !epoxy_has_glx_extension(d, DefaultScreen(d), "GLX_EXT_buffer_age")) return 0;
    unsigned int age = 0;
    glXQueryDrawable(d, glXGetCurrentDrawable(), GLX_BACK_BUFFER_AGE_EXT, &age);
    return int(age);
  }
  if (epoxy_has_egl()) {
    EGLDisplay d = eglGetCurrentDisplay();
    EGLSurface s = d != EGL_NO_DISPLAY ? eglGetCurrentSurface(EGL_DRAW) : EGL_NO_SURFACE;
    if (s == EGL_NO_SURFACE || !epoxy_has_egl_extension(d, "EGL_EXT_buffer_age")) return 0;
    EGLint age = 0;
    if (eglQuerySurface(d, s, EGL_BUFFER_AGE_EXT, &age) == EGL_TRUE) return int(age);
  }
  return 0;
}

}  // namespace engine::desktop
