// X protocol errors raised by the window system or the GL driver. Xlib's
// default answer to one is to print it and exit the process, which from a
// broken GL driver means the game vanishes mid-start with a message that does
// not say what the game was doing. The render system catches them instead:
// an error while the window and GL context are made fails that start (the
// game runs headless and says why), and one in a later frame stops the game
// with the reason. Private to platform/render; no-ops where there is no X11.
#pragma once

#include <string>

namespace engine::x11 {

// Installs the game's X error handler in place of Xlib's (once; after SDL's
// video start, which installs its own). Safe to call with no X display.
void CatchErrors();
// Round trip to the X server of `sdlWindow` (an SDL_Window*), so that errors
// of the requests sent so far have arrived; no-op off X11 or for null.
void Sync(void* sdlWindow);
// The first X error caught since the last call, as text ("BadValue (...)
// from GLX request 3"); empty when there was none.
std::string TakeError();

}  // namespace engine::x11
