// The game's side of its web page: the frame loop the browser drives, what
// the page is (its size, where it was served from), and the calls the page's
// script makes into the game (tilt, the back button). Browser builds only.
#pragma once

#include <functional>

namespace engine::web {

// Hands the game loop to the browser: `frame` runs once per animation frame
// with the frame's length in seconds (bounded, see frame_delta.h); before it,
// a new device pixel ratio is passed on as a resize, so the canvas keeps one
// buffer pixel per screen pixel. Does not return: main() ends here and its
// locals live on for the frames.
[[noreturn]] void RunFrames(std::function<void(float seconds)> frame);

// The page's viewport in CSS pixels (what the canvas fills).
int PageWidth();
int PageHeight();

// Served from file: or from this machine (loopback): nothing is out there to
// reach, so the game starts offline.
bool PageIsLocal();

// The first frame is on screen: the page takes its loading bar away.
void TellPageFirstFrame();

}  // namespace engine::web
