// The menus' pictures. Most are white so that the image's colour (the
// palette's) gives them their colour; the ones with colours of their own -
// stars, padlocks, the tick, the popup box - are drawn in them and shown
// untinted.
#include "content/pictures/picture_makers.h"

#include <functional>
#include <unordered_map>

namespace pictures {

namespace {

const Color kWhite{1, 1, 1, 1};
Color Grey(float v, float a = 1) { return {v, v, v, a}; }

// Inside below the line y = h.
Shape Below(float h) {
    return [h](Vec2 p) { return p.y - h; };
}

// The full-screen backdrops of the menus' screens: white fading a little
// towards the bottom, so a panel's colour darkens downwards.
engine::TexturePtr Backdrop(const std::string& name) {
    PictureCanvas c(4, 64);
    c.Fill(Box(c.centre(), c.size() * 0.5f), VerticalGradient(0, Grey(0.80f), 64, kWhite));
    return c.Finish(name);
}

engine::TexturePtr Flat(const std::string& name) {
    PictureCanvas c(4, 4);
    c.Fill(Box(c.centre(), c.size() * 0.5f), kWhite);
    return c.Finish(name);
}

// The popup box: deep blue, lighter at the top, inside a light blue frame.
engine::TexturePtr PopupBox(const std::string& name) {
    PictureCanvas c(96, 96);
    Shape outer = Box(c.centre(), {47, 47}, 22);
    c.Fill(outer, Color{0.42f, 0.62f, 1.0f, 1});
    c.Fill(Grow(outer, -3), VerticalGradient(0, {0.07f, 0.11f, 0.25f, 0.98f}, 96, {0.15f, 0.21f, 0.42f, 0.98f}));
    return c.Finish(name, 32);
}

// A plain rounded panel: the run's boxes behind the clock, the health bar
// and the results.
engine::TexturePtr Panel(const std::string& name) {
    PictureCanvas c(48, 48);
    c.Fill(Box(c.centre(), {23.5f, 23.5f}, 12), kWhite);
    return c.Finish(name, 16);
}

// A panel with a soft inner frame (the house advert's placeholder).
engine::TexturePtr FramedPanel(const std::string& name) {
    PictureCanvas c(64, 64);
    Shape box = Box(c.centre(), {31, 31}, 14);
    c.Fill(box, Grey(0.75f));
    c.Fill(Grow(box, -3), VerticalGradient(0, Grey(0.88f), 64, kWhite));
    return c.Finish(name, 22);
}

// A pill with a darker rim: the toggles' track.
engine::TexturePtr ToggleBack(const std::string& name) {
    PictureCanvas c(64, 64);
    Shape pill = Box(c.centre(), {31, 31}, 22);
    c.Fill(pill, Grey(0.6f));
    c.Fill(Grow(pill, -2), kWhite);
    return c.Finish(name, 26);
}

// The toggles' tick: a white check mark on a green rounded square.
engine::TexturePtr Tick(const std::string& name) {
    PictureCanvas c(64, 64);
    Shape box = Box(c.centre(), {30, 30}, 12);
    c.Fill(box, Color{0.12f, 0.55f, 0.22f, 1});
    c.Fill(Grow(box, -2), VerticalGradient(0, {0.18f, 0.74f, 0.32f, 1}, 64, {0.32f, 0.92f, 0.46f, 1}));
    Shape check = Union(Segment({17, 33}, {28, 21}, 4.5f), Segment({28, 21}, {48, 44}, 4.5f));
    c.Fill(Grow(check, 1.5f), Color{0.05f, 0.30f, 0.10f, 0.6f});
    c.Fill(check, kWhite);
    return c.Finish(name);
}

// A five-pointed star with an outline: gold when earned, slate when not.
engine::TexturePtr LevelStar(const std::string& name, Color rim, Color bottom, Color top) {
    PictureCanvas c(96, 96);
    Vec2 centre{48, 46};
    Shape star = Star(centre, 5, 46, 20);
    c.Fill(Grow(star, 0.5f), rim);
    c.Fill(Grow(star, -4), VerticalGradient(8, bottom, 90, top));
    // A gleam on the upper left arm.
    c.Fill(Intersect(Grow(star, -9), Circle({36, 64}, 14)), Color{1, 1, 1, 0.25f});
    return c.Finish(name);
}

// The garage's lock over a vehicle not yet bought: a padlock on a dark disc.
engine::TexturePtr LockBadge(const std::string& name) {
    PictureCanvas c(128, 128);
    c.Fill(Circle(c.centre(), 62), Color{0.05f, 0.06f, 0.10f, 0.72f});
    c.Fill(Rim(Circle(c.centre(), 62), 3), Color{1, 1, 1, 0.35f});
    PaintPadlock(c, {64, 62}, 76);
    return c.Finish(name);
}

engine::TexturePtr Padlock(const std::string& name) {
    PictureCanvas c(64, 64);
    PaintPadlock(c, c.centre(), 60);
    return c.Finish(name);
}

// The video lock's badge: a play button.
engine::TexturePtr VideoBadge(const std::string& name) {
    PictureCanvas c(64, 64);
    Shape badge = Box(c.centre(), {30, 22}, 9);
    c.Fill(Grow(badge, 1), Color{0.15f, 0.05f, 0.25f, 0.6f});
    c.Fill(badge, kWhite);
    c.Fill(Polygon({{25, 20}, {25, 44}, {45, 32}}), Color{0.56f, 0.30f, 0.86f, 1});
    return c.Finish(name);
}

// A gold coin with a star struck in it.
engine::TexturePtr Coin(const std::string& name) {
    PictureCanvas c(64, 64);
    c.Fill(Circle(c.centre(), 31), Color{0.72f, 0.48f, 0.05f, 1});
    c.Fill(Circle(c.centre(), 28), VerticalGradient(4, {1.0f, 0.70f, 0.10f, 1}, 60, {1.0f, 0.90f, 0.40f, 1}));
    c.Fill(Rim(Circle(c.centre(), 22), 2), Color{0.80f, 0.55f, 0.08f, 1});
    c.Fill(Star(c.centre(), 5, 14, 6), Color{0.85f, 0.60f, 0.08f, 1});
    return c.Finish(name);
}

// A bank note: green paper, a pale frame and a round seal.
engine::TexturePtr Cash(const std::string& name) {
    PictureCanvas c(96, 48);
    Shape note = Box(c.centre(), {46, 22}, 4);
    c.Fill(note, Color{0.10f, 0.42f, 0.18f, 1});
    c.Fill(Grow(note, -2), Color{0.30f, 0.72f, 0.38f, 1});
    c.Fill(Rim(Grow(note, -6), 2), Color{0.70f, 0.92f, 0.70f, 1});
    c.Fill(Circle(c.centre(), 11), Color{0.70f, 0.92f, 0.70f, 1});
    c.Fill(Circle(c.centre(), 8), Color{0.20f, 0.58f, 0.28f, 1});
    return c.Finish(name);
}

using Maker = engine::TexturePtr (*)(const std::string&);

const std::unordered_map<std::string, Maker>& Makers() {
    static const std::unordered_map<std::string, Maker> makers = {
        {"ui/button", ButtonFace},
        {"ui/level_current", ButtonFace},
        {"ui/fully_upgraded", ButtonFace},
        {"ui/control_buttons", ButtonFace},
        {"ui/control_buttons_selected", ButtonFace},
        {"ui/control_tilt", ButtonFace},
        {"ui/control_tilt_selected", ButtonFace},
        {"ui/control_steering", ButtonFace},
        {"ui/control_steering_selected", ButtonFace},
        // The locks cover their button whole, so they share its shape; the
        // padlock (or the video badge) sits on them as a picture of its own.
        {"ui/mode_lock", ButtonFace},
        {"ui/environment_lock", ButtonFace},
        {"ui/level_lock", ButtonFace},
        {"ui/level_video_lock", ButtonFace},
        {"ui/padlock", Padlock},
        {"ui/video", VideoBadge},
        {"ui/lock", LockBadge},
        {"ui/bar", BarFace},
        {"ui/toggle_back", ToggleBack},
        {"ui/toggle_check", Tick},
        {"ui/popup_box", PopupBox},
        {"ui/panel", Panel},
        {"ui/house_ad", FramedPanel},
        {"ui/coin", Coin},
        {"ui/cash", Cash},
        {"ui/star_earned",
         [](const std::string& n) {
             return LevelStar(n, {0.62f, 0.38f, 0.02f, 1}, {1.0f, 0.68f, 0.08f, 1}, {1.0f, 0.92f, 0.38f, 1});
         }},
        {"ui/star_empty",
         [](const std::string& n) {
             return LevelStar(n, {0.16f, 0.17f, 0.22f, 1}, {0.30f, 0.31f, 0.38f, 1}, {0.42f, 0.43f, 0.52f, 1});
         }},
        {"ui/popup_dim", Flat},
        {"ui/ad_overlay", Flat},
        {"ui/splash", Backdrop},
        // The screens' full-screen panels, named after the screen.
        {"ui/MainMenu", Backdrop},
        {"ui/VehicleMenu", Backdrop},
        {"ui/ModeSelection", Backdrop},
        {"ui/EnvironmentSelection", Backdrop},
        {"ui/LevelSelection", Backdrop},
        {"ui/Loading", Backdrop},
    };
    return makers;
}

}  // namespace

engine::TexturePtr ButtonFace(const std::string& name) {
    PictureCanvas c(64, 64);
    Shape outer = Box(c.centre(), {31.5f, 31.5f}, 17);
    Shape face = Grow(outer, -2);
    c.Fill(outer, Grey(0.50f));
    c.Fill(face, kWhite);
    c.Fill(Intersect(face, Below(9)), Grey(0.78f));
    c.Fill(Intersect(face, Cut(Below(10), Below(8.5f))), Grey(0.88f));
    return c.Finish(name, 24);
}

engine::TexturePtr BarFace(const std::string& name) {
    PictureCanvas c(128, 32);
    Shape bar = Box(c.centre(), {63.5f, 15.5f}, 15.5f);
    c.Fill(bar, VerticalGradient(0, Grey(0.72f), 32, kWhite));
    c.Fill(Intersect(bar, Box({64, 23}, {58, 3.5f}, 3.5f)), Color{1, 1, 1, 0.6f});
    return c.Finish(name);
}

void PaintPadlock(PictureCanvas& c, Vec2 centre, float size) {
    float k = size / 60;
    auto at = [&](float x, float y) { return Vec2{centre.x + x * k, centre.y + y * k}; };
    Shape shackle = Arc(at(0, 4), 13 * k, 0, 180, 4.5f * k);
    Shape legs = Union(Segment(at(-13, 4), at(-13, -4), 4.5f * k), Segment(at(13, 4), at(13, -4), 4.5f * k));
    Shape hoop = Union(shackle, legs);
    c.Fill(Grow(hoop, 1.5f * k), Color{0.10f, 0.10f, 0.14f, 0.8f});
    c.Fill(hoop, VerticalGradient(at(0, -4).y, {0.62f, 0.64f, 0.70f, 1}, at(0, 22).y, {0.93f, 0.94f, 0.98f, 1}));
    Shape body = Box(at(0, -13), {20 * k, 15 * k}, 4 * k);
    c.Fill(Grow(body, 1.5f * k), Color{0.30f, 0.18f, 0.02f, 1});
    c.Fill(body, VerticalGradient(at(0, -28).y, {0.86f, 0.56f, 0.06f, 1}, at(0, 2).y, {1.0f, 0.86f, 0.32f, 1}));
    Shape keyhole = Union(Circle(at(0, -10), 4 * k), Box(at(0, -17), {1.8f * k, 5 * k}, 1 * k));
    c.Fill(keyhole, Color{0.28f, 0.16f, 0.02f, 1});
}

engine::TexturePtr MakeMenuPicture(const std::string& name) {
    const auto& makers = Makers();
    auto it = makers.find(name);
    return it != makers.end() ? it->second(name) : nullptr;
}

}  // namespace pictures
