// Screen capture to PNG files, as the developer screenshot keys use it. The
// picture is the next rendered frame, scene and UI, at the drawable size.
#pragma once

#include "platform/render/texture.h"

#include <string>

namespace engine {

class ScreenCapture {
public:
    // Queues a capture of the current engine's render system. False when no
    // pixels can be captured (no render system, or the null backend).
    static bool CaptureScreenshot(const std::string& path);
};

// Writes a texture (bottom row first) as a PNG file; false (logged) on failure.
bool WritePng(const std::string& path, const Texture2D& image);

}  // namespace engine
