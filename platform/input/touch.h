// A finger on the screen (or the mouse with its left button held), as seen in
// one frame. Positions are screen pixels with y up and (0, 0) at the
// bottom-left corner of the window.
#pragma once

#include "platform/runtime/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;         // stable while the finger is down; reused afterwards
    Vec2 position{};
    Vec2 deltaPosition{};     // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
    bool fromMouse = false;
};

// Events of the window that other systems listen to (the renderer resizes its
// buffers; a close request quits the game).
struct WindowEvent {
    enum class Type { Resized, CloseRequested, FocusLost, FocusGained, Minimized, Restored };
    Type type = Type::Resized;
    int width = 0, height = 0;  // Resized: the new size in pixels
};

}  // namespace engine
