// Texture2D: an RGBA8 picture in memory that materials show, loaded from a
// PNG file or made by code (TextureFactory). Rows run bottom to top, like GL.
// Changing pixels and calling Apply() refreshes the GPU copy before the next draw.
#pragma once

#include "platform/render/color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };

class Texture2D {
public:
    Texture2D(int width, int height, std::string name = "Texture");

    std::string name;
    FilterMode filterMode = FilterMode::Trilinear;
    WrapMode wrapMode = WrapMode::Repeat;
    // For UI pictures: the pixels along each edge that keep their size when the
    // picture is stretched over a widget (nine-slice: rounded corners stay
    // round on any button); 0 stretches the whole picture.
    float sliceBorder = 0;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }  // RGBA, bottom row first
    std::vector<uint8_t>& pixels() { return pixels_; }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Apply() { ++version_; }

    // A PNG (or any format stb_image reads). A missing or unreadable file is
    // reported through the engine log and gives null.
    static std::shared_ptr<Texture2D> Load(const std::string& path);

    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
    uint64_t id_;
    uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace engine
