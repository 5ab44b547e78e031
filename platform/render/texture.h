// Texture2D: an RGBA8 picture in memory that materials show, loaded from a
// PNG file or made by code (TextureFactory). Rows run bottom to top, like GL.
// Changing pixels and calling Apply() refreshes the GPU copy before the next draw.
// A texture made by code may be given a painter instead of pixels: it paints
// them the first time anything reads or changes them (the renderer's upload,
// a screenshot, a test), so a run with no screen never spends time on pictures
// it never shows. The pixels are the same either way.
#pragma once

#include "platform/render/color.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };

class Texture2D {
public:
    // Draws every pixel of a new texture (which starts opaque white) through
    // SetPixel or pixels(). Called at most once; it must depend only on what
    // it captured, so the picture is the same whenever it is painted.
    using Painter = std::function<void(Texture2D&)>;

    Texture2D(int width, int height, std::string name = "Texture");
    // Pixels painted on first use (see above).
    Texture2D(int width, int height, std::string name, Painter painter);

    std::string name;
    FilterMode filterMode = FilterMode::Trilinear;
    WrapMode wrapMode = WrapMode::Repeat;
    // For UI pictures: the pixels along each edge that keep their size when the
    // picture is stretched over a widget (nine-slice: rounded corners stay
    // round on any button); 0 stretches the whole picture.
    float sliceBorder = 0;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const {  // RGBA, bottom row first
        Paint();
        return pixels_;
    }
    std::vector<uint8_t>& pixels() {
        Paint();
        return pixels_;
    }
    // Whether the pixels exist yet (false only while a painter still waits).
    bool painted() const { return !painter_; }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Apply() { ++version_; }

    // A PNG (or any format stb_image reads). A missing or unreadable file is
    // reported through the engine log and gives null.
    static std::shared_ptr<Texture2D> Load(const std::string& path);

    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

private:
    void Paint() const {
        if (painter_) PaintNow();
    }
    void PaintNow() const;

    int width_, height_;
    // Mutable: reading a texture whose painter still waits paints it.
    mutable std::vector<uint8_t> pixels_;
    mutable Painter painter_;
    uint64_t id_;
    uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace engine
