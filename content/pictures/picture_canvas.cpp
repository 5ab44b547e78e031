// Painting by signed distances: each pixel takes as much of a shape as the
// one-pixel-wide edge band covers at its centre.
#include "content/pictures/picture_canvas.h"

#include <algorithm>
#include <cmath>

namespace pictures {

// Shapes and paints are closures over a point, and the combinators wrap closures in closures, so
// no distance is worked out until Fill asks for it at a pixel's centre. Fill turns that distance
// into coverage and blends into pixels_, so the order of Fill calls is the order of the layers.
// Finish copies the buffer into a new texture and leaves the canvas as it was. Sizes below 1
// become 1.
PictureCanvas::PictureCanvas(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), pixels_(size_t(width_) * size_t(height_), Color{1, 1, 1, 0}) {}

void PictureCanvas::Fill(const Shape& shape, Color colour) {
    Fill(shape, [colour](Vec2) { return colour; });
}

void PictureCanvas::Fill(const Shape& shape, const Paint& paint) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            // Distance -0.5 or less covers fully, 0 covers half, 0.5 or more nothing; this needs
            // distances in pixels, so a scaled distance would blur or harden the edge.
            float cover = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
            if (cover <= 0) continue;
            Color src = paint(p);
            float a = src.a * cover;
            Color& dst = pixels_[size_t(y) * width_ + x];
            // "Over" with straight alpha. Where nothing was painted yet the
            // colour is taken whole, so edges fade to their own colour and
            // not to black when the picture is scaled down.
            float outA = a + dst.a * (1 - a);
            // Clear paint on a clear pixel would make mix divide by zero.
            if (outA <= 0) continue;
            // Half-opaque over half-opaque gives outA 0.75, with the new colour weighing two
            // thirds.
            auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / outA; };
            dst = dst.a <= 0 ? Color{src.r, src.g, src.b, outA} : Color{mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
        }
}

engine::TexturePtr PictureCanvas::Finish(const std::string& name, float sliceBorder) const {
    auto texture = std::make_shared<engine::Texture2D>(width_, height_, name);
    texture->wrapMode = engine::WrapMode::Clamp;
    texture->filterMode = engine::FilterMode::Trilinear;
    texture->sliceBorder = sliceBorder;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) texture->SetPixel(x, y, pixels_[size_t(y) * width_ + x]);
    return texture;
}

namespace {

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace

Shape Box(Vec2 c, Vec2 half, float radius) {
    radius = std::min({radius, half.x, half.y});
    return [=](Vec2 p) {
        // Offset past the box shrunk by the radius. With half 10 by 10 and radius 4, a point 10
        // right of the centre has q (4, -6), and 4 + 0 - 4 puts it on the edge.
        Vec2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
        Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Shape Circle(Vec2 c, float radius) {
    return [=](Vec2 p) { return Length(p - c) - radius; };
}

Shape Segment(Vec2 a, Vec2 b, float radius) {
    return [=](Vec2 p) {
        Vec2 pa = p - a, ba = b - a;
        // The floor on the divisor lets a segment with equal ends act as a circle.
        float h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-6f), 0.0f, 1.0f);
        return Length(pa - ba * h) - radius;
    };
}

Shape Polygon(std::vector<Vec2> v) {
    return [v = std::move(v)](Vec2 p) {
        // Also keeps v[0] and size() - 1 below from running on an empty list.
        if (v.size() < 3) return 1e6f;
        float d = Dot(p - v[0], p - v[0]);
        bool inside = false;
        // j trails i from the last point, so the closing edge counts too. d stays squared until
        // the return.
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            Vec2 e = v[j] - v[i], w = p - v[i];
            Vec2 b = w - e * std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-6f), 0.0f, 1.0f);
            d = std::min(d, Dot(b, b));
            // Crossings of a ray to the right decide inside or out.
            if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
        }
        return (inside ? -1.0f : 1.0f) * std::sqrt(d);
    };
}

Shape Star(Vec2 c, int points, float outer, float inner, float turnDegrees) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Even steps are tips, odd ones notches; 4 points step by 45 degrees from straight up.
        float angle = (90 + turnDegrees + 180.0f * i / points) * engine::Mathf::Deg2Rad;
        float r = i % 2 ? inner : outer;
        v.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
    }
    return Polygon(std::move(v));
}

Shape Arc(Vec2 c, float circleRadius, float fromDegrees, float toDegrees, float radius) {
    float from = fromDegrees * engine::Mathf::Deg2Rad, to = toDegrees * engine::Mathf::Deg2Rad;
    Vec2 a{c.x + circleRadius * std::cos(from), c.y + circleRadius * std::sin(from)};
    Vec2 b{c.x + circleRadius * std::cos(to), c.y + circleRadius * std::sin(to)};
    return [=](Vec2 p) {
        Vec2 d = p - c;
        float angle = std::atan2(d.y, d.x);
        float span = to - from;
        // Two added turns keep fmod's input from going negative for starts up to 540 degrees. From
        // 120 to 400, a point at 30 degrees gives 270, within the span of 280; one at 90 gives 330
        // and is measured to the ends.
        float rel = std::fmod(angle - from + 4 * engine::Mathf::PI, 2 * engine::Mathf::PI);
        if (rel <= span) return std::fabs(Length(d) - circleRadius) - radius;
        return std::min(Length(p - a), Length(p - b)) - radius;  // round ends
    };
}

Shape Union(Shape a, Shape b) {
    return [=](Vec2 p) { return std::min(a(p), b(p)); };
}
Shape Cut(Shape from, Shape away) {
    return [=](Vec2 p) { return std::max(from(p), -away(p)); };
}
Shape Intersect(Shape a, Shape b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}
Shape Grow(Shape s, float by) {
    return [=](Vec2 p) { return s(p) - by; };
}
Shape Rim(Shape s, float width) {
    return [=](Vec2 p) {
        float d = s(p);
        // With width 16, depth 8 gives -8, the band's middle, and depth 16 gives 0, its inner
        // edge.
        return std::max(d, -d - width);
    };
}

Paint VerticalGradient(float fromY, Color bottom, float toY, Color top) {
    return [=](Vec2 p) {
        // Equal heights would divide by zero, so they give the bottom colour.
        float t = toY != fromY ? std::clamp((p.y - fromY) / (toY - fromY), 0.0f, 1.0f) : 0;
        return Color::Lerp(bottom, top, t);
    };
}

Color Hsv(float hue, float saturation, float value, float alpha) {
    // Whole turns drop out, so callers may pass hue + 0.5 unwrapped: 1.25 acts as 0.25.
    float h = (hue - std::floor(hue)) * 6;
    // The remainder catches a tiny negative hue that rounds up to exactly 6.
    int sector = int(h) % 6;
    float f = h - std::floor(h);
    float p = value * (1 - saturation), q = value * (1 - saturation * f), t = value * (1 - saturation * (1 - f));
    switch (sector) {
    case 0: return {value, t, p, alpha};
    case 1: return {q, value, p, alpha};
    case 2: return {p, value, t, alpha};
    case 3: return {p, q, value, alpha};
    case 4: return {t, p, value, alpha};
    default: return {value, p, q, alpha};
    }
}

}  // namespace pictures
