// The run's pictures: the HUD's badges and health bar, the countdown disc,
// the results' stars, and the driving controls' faces and icons. The badges
// and faces are white and take their image's colour; the icons are white
// with a dark edge so they read over a bright sky and a dark road alike.
#include "content/pictures/picture_makers.h"

#include <cmath>
#include <functional>
#include <unordered_map>

namespace pictures {

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kIconEdge{0, 0, 0, 0.45f};
Color Grey(float v, float a = 1) { return {v, v, v, a}; }

// An icon shape, white over a soft dark edge.
void PaintIcon(PictureCanvas& c, const Shape& shape) {
    c.Fill(Grow(shape, 3), kIconEdge);
    c.Fill(shape, kWhite);
}

// The driving controls' round face: a white disc inside a darker ring; the
// control's image colour makes it see-through.
engine::TexturePtr ControlFace(const std::string& name) {
    PictureCanvas c(128, 128);
    c.Fill(Circle(c.centre(), 63), Grey(0.62f));
    c.Fill(Circle(c.centre(), 58), kWhite);
    return c.Finish(name);
}

// A steering arrow pointing left (`direction` -1) or right (1).
engine::TexturePtr SteerArrow(const std::string& name, float direction) {
    PictureCanvas c(128, 128);
    auto x = [direction](float v) { return 64 + direction * v; };
    Shape head = Polygon({{x(38), 64}, {x(-2), 100}, {x(-2), 28}});
    Shape shaft = Box({x(-22), 64}, {22, 13}, 4);
    PaintIcon(c, Grow(Union(head, shaft), 2));
    return c.Finish(name);
}

// The on-screen steering wheel: a rim on three spokes with a mark at the top
// of the rim, so the wheel's turn shows.
engine::TexturePtr SteeringWheel(const std::string& name) {
    PictureCanvas c(192, 192);
    const Vec2 o = c.centre();
    Shape rim = Rim(Circle(o, 90), 16);
    Shape spokes = Union(Segment({o.x - 80, o.y}, {o.x + 80, o.y}, 9), Segment(o, {o.x, o.y - 80}, 9));
    Shape wheel = Union(Union(rim, spokes), Circle(o, 24));
    c.Fill(Grow(wheel, 3), kIconEdge);
    c.Fill(wheel, Grey(0.92f));
    c.Fill(Box({o.x, o.y + 82}, {9, 11}, 3), Color{1.0f, 0.75f, 0.15f, 1});
    return c.Finish(name);
}

// A pedal: a rounded plate with grooves across it.
engine::TexturePtr Pedal(const std::string& name, Vec2 half) {
    PictureCanvas c(128, 128);
    Shape plate = Box({64, 64}, half, 10);
    PaintIcon(c, plate);
    for (float y = 64 - half.y + 14; y < 64 + half.y - 8; y += 14)
        c.Fill(Box({64, y}, {half.x - 10, 2.5f}, 2.5f), Grey(0.45f));
    return c.Finish(name);
}

// A circular arrow: the car put back on the track.
engine::TexturePtr ResetArrow(const std::string& name) {
    PictureCanvas c(128, 128);
    const Vec2 centre{64, 62};
    const float radius = 34, endDegrees = 400;
    Shape arc = Arc(centre, radius, 120, endDegrees, 8);
    // The head at the arc's end, pointing on round the circle.
    const float e = endDegrees * engine::Mathf::Deg2Rad;
    const Vec2 out{std::cos(e), std::sin(e)}, along{-std::sin(e), std::cos(e)};
    const Vec2 end = centre + out * radius;
    Shape head = Polygon({end + along * 18, end - along * 6 + out * 18, end - along * 6 - out * 18});
    PaintIcon(c, Union(arc, head));
    return c.Finish(name);
}

// The nitro ring round the "NOS" button, filled around as the nitro refills.
engine::TexturePtr NitroRing(const std::string& name) {
    PictureCanvas c(128, 128);
    c.Fill(Rim(Circle(c.centre(), 62), 10), kWhite);
    return c.Finish(name);
}

// A badge with a rim, for the checkpoint pop-up.
engine::TexturePtr Badge(const std::string& name) {
    PictureCanvas c(64, 64);
    Shape box = Box(c.centre(), {31.5f, 31.5f}, 16);
    c.Fill(box, kWhite);
    c.Fill(Grow(box, -3), VerticalGradient(0, Grey(0.62f), 64, Grey(0.85f)));
    return c.Finish(name, 22);
}

// The jump pop-up's burst.
engine::TexturePtr Burst(const std::string& name) {
    PictureCanvas c(192, 96);
    std::vector<Vec2> points;
    const int spikes = 18;
    for (int i = 0; i < spikes * 2; ++i) {
        float a = engine::Mathf::PI * i / spikes;
        float r = i % 2 ? 0.78f : 1.0f;
        points.push_back({96 + 94 * r * std::cos(a), 48 + 46 * r * std::sin(a)});
    }
    Shape burst = Polygon(points);
    c.Fill(burst, Grey(0.70f));
    c.Fill(Grow(burst, -4), kWhite);
    return c.Finish(name);
}

// The countdown's disc with a darker ring.
engine::TexturePtr Disc(const std::string& name) {
    PictureCanvas c(128, 128);
    c.Fill(Circle(c.centre(), 63), Grey(0.72f));
    c.Fill(Circle(c.centre(), 57), VerticalGradient(8, Grey(0.86f), 120, kWhite));
    return c.Finish(name);
}

// The results' star: four points; the screen lays a second one over it turned
// by 45 degrees, which makes an eight-pointed star.
engine::TexturePtr Sparkle(const std::string& name) {
    PictureCanvas c(128, 128);
    Shape star = Star(c.centre(), 4, 63, 25);
    c.Fill(star, Grey(0.78f));
    c.Fill(Grow(star, -5), kWhite);
    return c.Finish(name);
}

using Maker = std::function<engine::TexturePtr(const std::string&)>;

const std::unordered_map<std::string, Maker>& Makers() {
    static const std::unordered_map<std::string, Maker> makers = {
        {"health", BarFace},
        {"checkpoint", Badge},
        {"wow", Burst},
        {"countdown", Disc},
        {"star", Sparkle},
        {"hud/control", ControlFace},
        {"hud/steer_left", [](const std::string& n) { return SteerArrow(n, -1); }},
        {"hud/steer_right", [](const std::string& n) { return SteerArrow(n, 1); }},
        {"hud/gas", [](const std::string& n) { return Pedal(n, {24, 44}); }},
        {"hud/brake", [](const std::string& n) { return Pedal(n, {40, 30}); }},
        {"hud/reset", ResetArrow},
        {"hud/nitro_ring", NitroRing},
        {"hud/steering_wheel", SteeringWheel},
    };
    return makers;
}

}  // namespace

engine::TexturePtr MakeRunPicture(const std::string& name) {
    const auto& makers = Makers();
    auto it = makers.find(name);
    return it != makers.end() ? it->second(name) : nullptr;
}

}  // namespace pictures
