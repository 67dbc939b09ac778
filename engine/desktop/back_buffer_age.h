#pragma once
// How many frames old the picture in the window's back buffer is, as the window system tells:
// 1 is the last presented frame, 0 unknown (all of it must be drawn again).
struct SDL_Window;

namespace engine::desktop {

// Asks the current GL context's window system; call with the window's context current.
int BackBufferAge(SDL_Window* window);

}  // namespace engine::desktop
