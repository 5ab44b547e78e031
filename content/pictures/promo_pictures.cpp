// The promoted games' pictures, made from their names: each name gives its
// own colours, vehicle and stripes, the same on every run. "..._wide" names
// are the wide banners, the others square icons.
#include "content/pictures/picture_makers.h"

#include <cmath>
#include <cstdint>

namespace pictures {

namespace {

// FNV-1a: stable across runs and platforms (std::hash need not be).
uint32_t NameHash(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    return h;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A wheel: tyre, rim and hub.
void PaintWheel(PictureCanvas& c, Vec2 at, float r) {
    c.Fill(Circle(at, r), Color{0.08f, 0.08f, 0.10f, 1});
    c.Fill(Circle(at, r * 0.55f), Color{0.78f, 0.80f, 0.85f, 1});
    c.Fill(Circle(at, r * 0.2f), Color{0.25f, 0.25f, 0.30f, 1});
}

// One of the vehicles the promoted games are about, `k` pixels a unit,
// standing on `ground` and centred on `x`.
void PaintVehicle(PictureCanvas& c, int kind, float x, float ground, float k, Color paint) {
    auto at = [&](float u, float v) { return Vec2{x + u * k, ground + v * k}; };
    const Color glass{0.70f, 0.88f, 1.0f, 1}, dark{0.05f, 0.05f, 0.08f, 0.55f};
    switch (kind) {
    case 0: {  // a stunt car
        Shape body = Union(Box(at(0, 9), {26 * k, 6 * k}, 4 * k), Polygon({at(-14, 14), at(12, 14), at(6, 23), at(-9, 23)}));
        c.Fill(Grow(body, 1.5f * k), dark);
        c.Fill(body, paint);
        c.Fill(Polygon({at(-10, 15), at(9, 15), at(4.5f, 21), at(-7.5f, 21)}), glass);
        PaintWheel(c, at(-16, 4), 6 * k);
        PaintWheel(c, at(16, 4), 6 * k);
        break;
    }
    case 1: {  // a trial bike and its rider's helmet
        Shape frame = Union(Union(Segment(at(-14, 7), at(0, 16), 2.5f * k), Segment(at(0, 16), at(14, 7), 2.5f * k)),
                            Segment(at(-4, 18), at(6, 18), 3 * k));
        PaintWheel(c, at(-14, 7), 7 * k);
        PaintWheel(c, at(14, 7), 7 * k);
        c.Fill(frame, paint);
        c.Fill(Circle(at(0, 27), 5 * k), paint);
        c.Fill(Box(at(2, 27), {3 * k, 1.5f * k}, 1 * k), glass);
        break;
    }
    case 2: {  // a monster truck
        Shape body = Union(Box(at(0, 19), {24 * k, 6 * k}, 3 * k), Box(at(-4, 28), {11 * k, 5 * k}, 3 * k));
        c.Fill(Grow(body, 1.5f * k), dark);
        c.Fill(body, paint);
        c.Fill(Box(at(-4, 28.5f), {8 * k, 3 * k}, 1.5f * k), glass);
        PaintWheel(c, at(-15, 9), 9.5f * k);
        PaintWheel(c, at(15, 9), 9.5f * k);
        break;
    }
    default: {  // a taxi, chequered stripe and roof sign
        Shape body = Union(Box(at(0, 10), {27 * k, 6 * k}, 3 * k), Box(at(-1, 19), {14 * k, 5 * k}, 3 * k));
        c.Fill(Grow(body, 1.5f * k), dark);
        c.Fill(body, paint);
        c.Fill(Box(at(-1, 19.5f), {11 * k, 3 * k}, 1.5f * k), glass);
        for (int i = -5; i < 5; ++i)
            c.Fill(Box(at(i * 5.0f + 2.5f, 10 + (i % 2 ? 1.2f : -1.2f)), {2.5f * k, 1.2f * k}), Color{0.1f, 0.1f, 0.1f, 1});
        c.Fill(Box(at(-1, 26), {4 * k, 2 * k}, 1 * k), Color{1, 1, 1, 1});
        PaintWheel(c, at(-16, 4), 6 * k);
        PaintWheel(c, at(16, 4), 6 * k);
        break;
    }
    }
}

}  // namespace

engine::TexturePtr MakePromoPicture(const std::string& name) {
    if (name.rfind("promo/", 0) != 0 || name.size() <= 6) return nullptr;
    const uint32_t h = NameHash(name);
    const float hue = float(h % 360) / 360;
    const int kind = int((h >> 9) % 4);
    const float stripeTurn = float((h >> 13) % 5) * 0.35f - 0.7f;
    const bool wide = EndsWith(name, "_wide");
    PictureCanvas c(wide ? 256 : 128, wide ? 64 : 128);
    const float w = float(c.width()), ht = float(c.height());

    Shape card = Box(c.centre(), {w / 2 - 0.5f, ht / 2 - 0.5f}, wide ? 12 : 22);
    c.Fill(card, VerticalGradient(0, Hsv(hue, 0.85f, 0.35f), ht, Hsv(hue, 0.55f, 0.95f)));
    // Speed stripes across the card, at the name's own slant.
    for (int i = -3; i <= 3; ++i) {
        const float x0 = w * 0.5f + i * (wide ? 42.0f : 30.0f);
        Shape stripe = Segment({x0 - ht * stripeTurn, 0}, {x0 + ht * stripeTurn, ht}, wide ? 5 : 6);
        c.Fill(Intersect(card, stripe), Color{1, 1, 1, 0.12f});
    }
    // The ramp the vehicle takes off from, and the vehicle in the opposite hue.
    const Color paint = Hsv(hue + 0.5f, 0.8f, 1.0f);
    if (wide) {
        c.Fill(Intersect(card, Polygon({{0, 0}, {120, 0}, {120, 22}})), Color{0.95f, 0.95f, 1.0f, 0.9f});
        PaintVehicle(c, kind, 176, 14, 1.35f, paint);
    } else {
        c.Fill(Intersect(card, Polygon({{0, 0}, {128, 0}, {128, 34}})), Color{0.95f, 0.95f, 1.0f, 0.9f});
        PaintVehicle(c, kind, 66, 38, 1.8f, paint);
    }
    c.Fill(Rim(card, 3), Color{1, 1, 1, 0.85f});
    return c.Finish(name);
}

}  // namespace pictures
