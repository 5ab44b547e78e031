// PictureCanvas: an RGBA pixel buffer the game's pictures are painted on by
// code, shape by shape, each shape anti-aliased over one pixel. Shapes are
// signed distances in pixels (negative inside), in the canvas's pixel
// coordinates with y up, the way textures store their rows.
#pragma once

#include "platform/render/color.h"
#include "platform/render/texture.h"
#include "platform/runtime/math.h"

#include <functional>
#include <string>
#include <vector>

namespace pictures {

using engine::Color;
using engine::Vec2;

// Distance from a point to the shape's edge, negative inside.
using Shape = std::function<float(Vec2 p)>;
// The colour a shape is painted with at a point.
using Paint = std::function<Color(Vec2 p)>;

class PictureCanvas {
public:
    // Fully transparent.
    PictureCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return {float(width_), float(height_)}; }
    Vec2 centre() const { return {width_ * 0.5f, height_ * 0.5f}; }

    // Paints the shape over what is there.
    void Fill(const Shape& shape, Color colour);
    void Fill(const Shape& shape, const Paint& paint);

    // The texture the UI draws: clamped at its edges, smooth when scaled;
    // `sliceBorder` pixels at each edge keep their size (see Texture2D).
    engine::TexturePtr Finish(const std::string& name, float sliceBorder = 0) const;

private:
    int width_, height_;
    std::vector<Color> pixels_;  // bottom row first
};

// Shapes.
Shape Box(Vec2 centre, Vec2 halfSize, float radius = 0);  // rounded by `radius`
Shape Circle(Vec2 centre, float radius);
Shape Segment(Vec2 a, Vec2 b, float radius);  // a stroke with round ends
Shape Polygon(std::vector<Vec2> points);      // any simple polygon, either winding
// A star of `points` tips between the outer and inner radius, a tip upwards.
Shape Star(Vec2 centre, int points, float outer, float inner, float turnDegrees = 0);
// Only the part of the circle from `fromDegrees` anticlockwise to `toDegrees`
// (0 = to the right), as a stroke `radius` thick.
Shape Arc(Vec2 centre, float circleRadius, float fromDegrees, float toDegrees, float radius);

Shape Union(Shape a, Shape b);
Shape Cut(Shape from, Shape away);
Shape Intersect(Shape a, Shape b);
// The shape grown by `by` pixels (shrunk when negative).
Shape Grow(Shape s, float by);
// The band `width` pixels wide along the shape's edge, inside it.
Shape Rim(Shape s, float width);

// Paints.
Paint VerticalGradient(float fromY, Color bottom, float toY, Color top);
// A colour of the given hue (0..1), saturation and value.
Color Hsv(float hue, float saturation, float value, float alpha = 1);

}  // namespace pictures
