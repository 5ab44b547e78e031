// Texture2D storage and PNG loading through stb_image.
#include "platform/render/texture.h"

#include "platform/runtime/log.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {
namespace {
// Stores RGBA8 pixels, either filled at once, painted on first access or loaded from an image
// file. Each constructed texture takes the next id from this atomic counter, so textures made on
// different threads still get different ids.
std::atomic<uint64_t> g_nextTextureId{1};
}

// Sizes below 1 are raised to 1 before the buffer is sized: 0 by 5 becomes 1 by 5, which is 20
// bytes of opaque white.
Texture2D::Texture2D(int width, int height, std::string n)
    : name(std::move(n)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(size_t(width_) * size_t(height_) * 4, 255),
      id_(g_nextTextureId++) {}

Texture2D::Texture2D(int width, int height, std::string n, Painter painter)
    : name(std::move(n)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      id_(g_nextTextureId++) {
    if (painter) painter_ = std::move(painter);
    else pixels_.assign(size_t(width_) * size_t(height_) * 4, 255);
}

void Texture2D::PaintNow() const {
    // Taken out first: the painter's own SetPixel calls must not paint again.
    Painter painter = std::move(painter_);
    // A moved-from std::function may still hold something, so it is cleared explicitly; painted()
    // relies on that.
    painter_ = nullptr;
    pixels_.assign(size_t(width_) * size_t(height_) * 4, 255);
    painter(const_cast<Texture2D&>(*this));
}

Color Texture2D::GetPixel(int x, int y) const {
    Paint();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // Four bytes per pixel, row by row: at width 8, pixel (3, 2) starts at byte (2 * 8 + 3) * 4 =
    // 76.
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    // Writes outside the picture are dropped, while GetPixel clamps to the edge. Testing before
    // Paint() keeps a dropped write from triggering the painter.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Paint();
    uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    p[0] = Color::ToByte(c.r);
    p[1] = Color::ToByte(c.g);
    p[2] = Color::ToByte(c.b);
    p[3] = Color::ToByte(c.a);
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // Files store the top row first; textures keep GL's bottom-up order.
    stbi_set_flip_vertically_on_load_thread(1);
    // Asking for 4 channels makes the data RGBA whatever the file holds, so the copy below can
    // count on w * h * 4 bytes.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    stbi_set_flip_vertically_on_load_thread(0);
    if (!data) {
        const char* reason = stbi_failure_reason();
        Log::Warning("texture '" + path + "' could not be loaded: " + (reason ? reason : "unknown"));
        return nullptr;
    }
    // With no separator, npos + 1 wraps to 0 and the whole path becomes the name.
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    auto tex = std::make_shared<Texture2D>(w, h, name);
    std::memcpy(tex->pixels_.data(), data, size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return tex;
}

}  // namespace engine
