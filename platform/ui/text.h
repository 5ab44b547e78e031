// Text: a label drawn with the game's font inside its rectangle.
#pragma once

#include "platform/ui/graphic.h"

#include <string>

namespace engine {

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Long lines wrap at the rectangle's width when set.
    bool wrap = true;
};

}  // namespace engine
