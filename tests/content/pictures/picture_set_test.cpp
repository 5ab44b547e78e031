// The picture set: tinted pictures are white where their colour shows, the
// ones with colours of their own have them, rounded shapes are see-through
// outside, sliced pictures say so, and each promoted game gets a picture of
// its own, the same on every run.
#include "content/pictures/game_pictures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Color;

// The pixel at a fraction of the picture (0..1 each way, y up).
Color At(const engine::Texture2D& t, float u, float v) {
    return t.GetPixel(int(u * (t.width() - 1) + 0.5f), int(v * (t.height() - 1) + 0.5f));
}

bool Near(Color got, Color want, float tolerance = 0.05f) {
    return std::fabs(got.r - want.r) < tolerance && std::fabs(got.g - want.g) < tolerance &&
           std::fabs(got.b - want.b) < tolerance && std::fabs(got.a - want.a) < tolerance;
}

TEST(PictureSetTest, PicturesHaveTheirColoursWhereTheyShow) {
    const struct {
        const char* name;
        float u, v;
        Color want;
    } cases[] = {
        // White faces that take the image's colour.
        {"ui/button", 0.5f, 0.6f, Color::white()},
        {"ui/bar", 0.5f, 0.8f, Color::white()},
        {"health", 0.5f, 0.8f, Color::white()},
        {"hud/control", 0.5f, 0.5f, Color::white()},
        {"hud/steer_left", 0.5f, 0.5f, Color::white()},
        {"star", 0.5f, 0.5f, Color::white()},
        // Rounded, round and pointed shapes leave their corners clear.
        {"ui/button", 0.0f, 0.0f, {1, 1, 1, 0}},
        {"hud/control", 0.02f, 0.02f, {1, 1, 1, 0}},
        {"star", 0.9f, 0.9f, {1, 1, 1, 0}},
        {"ui/star_earned", 0.05f, 0.95f, {1, 1, 1, 0}},
        // Pictures shown in their own colours.
        {"ui/toggle_check", 0.15f, 0.85f, {0.3f, 0.9f, 0.45f, 1}},
        {"ui/padlock", 0.3f, 0.2f, {0.9f, 0.65f, 0.14f, 1}},
    };
    for (const auto& c : cases) {
        engine::TexturePtr picture = pictures::MakePicture(c.name);
        ASSERT_NE(picture, nullptr) << c.name;
        const Color got = At(*picture, c.u, c.v);
        EXPECT_TRUE(Near(got, c.want, 0.12f)) << c.name << " at " << c.u << "," << c.v << ": " << got.r << " "
                                              << got.g << " " << got.b << " " << got.a;
    }
    // An earned star is gold in the middle, an empty one is not.
    Color earned = At(*pictures::MakePicture("ui/star_earned"), 0.5f, 0.5f);
    Color empty = At(*pictures::MakePicture("ui/star_empty"), 0.5f, 0.5f);
    EXPECT_TRUE(earned.r > 0.9f && earned.g > 0.6f && earned.b < 0.5f);
    EXPECT_TRUE(empty.r < 0.6f && std::fabs(empty.r - empty.b) < 0.2f);
}

TEST(PictureSetTest, ButtonsKeepTheirCornersWhenStretchedAndBarsStretchWhole) {
    EXPECT_GT(pictures::MakePicture("ui/button")->sliceBorder, 0);
    EXPECT_GT(pictures::MakePicture("ui/popup_box")->sliceBorder, 0);
    // A filled bar shows a fraction of the whole picture, so it is not sliced.
    EXPECT_EQ(pictures::MakePicture("ui/bar")->sliceBorder, 0);
    EXPECT_EQ(pictures::MakePicture("health")->sliceBorder, 0);
    EXPECT_EQ(pictures::MakePicture("nobody/drew_this"), nullptr);
    EXPECT_EQ(pictures::MakePicture("ui/not_a_screen"), nullptr);
}

TEST(PictureSetTest, EachPromotedGameHasItsOwnPictureTheSameEveryRun) {
    const char* names[] = {"promo/monster_truck_icon", "promo/bike_trial_icon", "promo/taxi_rush_icon", "promo/link_1",
                           "promo/link_2"};
    std::vector<engine::TexturePtr> made;
    for (const char* name : names) {
        engine::TexturePtr picture = pictures::MakePicture(name);
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_EQ(picture->width(), picture->height()) << name << " is an icon";
        EXPECT_EQ(picture->pixels(), pictures::MakePicture(name)->pixels()) << name << " changes between makes";
        made.push_back(picture);
    }
    for (size_t i = 0; i < made.size(); ++i)
        for (size_t j = i + 1; j < made.size(); ++j)
            EXPECT_NE(made[i]->pixels(), made[j]->pixels()) << names[i] << " looks like " << names[j];
    engine::TexturePtr wide = pictures::MakePicture("promo/monster_truck_wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_GT(wide->width(), 2 * wide->height()) << "a wide banner";
}

}  // namespace
