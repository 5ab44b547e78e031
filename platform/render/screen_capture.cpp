// PNG writing through stb_image_write and the capture facade.
#include "platform/render/screen_capture.h"

#include "platform/render/render_system.h"
#include "platform/runtime/log.h"

#include <stb_image_write.h>

#include <cstring>
#include <vector>

namespace engine {

// Passes a capture request on to the current render system, and turns finished RGBA pixels into a
// PNG file. A missing engine fails silently, a missing render system with a warning.
bool ScreenCapture::CaptureScreenshot(const std::string& path) {
    if (!Engine::HasCurrent()) return false;
    RenderSystem* rs = Engine::Current().GetSystem<RenderSystem>();
    if (!rs) {
        Log::Warning("screenshot '" + path + "' not taken: no render system");
        return false;
    }
    return rs->CaptureScreenshot(path);
}

bool WritePng(const std::string& path, const Texture2D& image) {
    const size_t stride = size_t(image.width()) * 4;
    // PNG rows run top to bottom, textures bottom to top.
    std::vector<uint8_t> rows(image.pixels().size());
    // With a height of 4, output row 0 takes texture row 3 and output row 3 takes texture row 0.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(&rows[size_t(y) * stride], &image.pixels()[size_t(image.height() - 1 - y) * stride], stride);
    // The 4 is the channel count, matching the stride of width times 4 bytes. A zero result means
    // failure.
    if (!stbi_write_png(path.c_str(), image.width(), image.height(), 4, rows.data(), int(stride))) {
        Log::Error("screenshot '" + path + "' could not be written");
        return false;
    }
    return true;
}

}  // namespace engine
