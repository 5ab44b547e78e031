// Image: a coloured rectangle or a picture looked up by name. A filled image
// shows only part of itself (health bars, statistic bars, radial timers):
// fillAmount 0..1 along fillMethod, starting from fillOrigin.
#pragma once

#include "platform/ui/graphic.h"

#include <string>

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left or Right; Vertical: Bottom or Top; Radial360: Bottom, Right, Top, Left.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    // Picture name, looked up among the renderer's textures; empty draws a plain
    // rectangle in `color`. An unknown name draws the rectangle and is reported once.
    // A picture is drawn multiplied by `color` (a white picture takes the colour);
    // a Simple image keeps a picture's slice border unstretched (nine-slice).
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = Left;
    bool fillClockwise = true;

    // 0..1 of the picture shown when type is Filled; drawn clamped to 0..1,
    // so a bar given more than 1 shows full.
    float fillAmount = 1;
};

}  // namespace engine
