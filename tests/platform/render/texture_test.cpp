// Textures made by code, PNG writing and loading, and bad files.
#include "platform/render/screen_capture.h"
#include "platform/render/texture_factory.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

using engine::Color;

TEST(TextureFactoryTest, CheckerAlternatesCells) {
    auto t = engine::TextureFactory::Checker(64, 4, Color::black(), Color::white());
    ASSERT_EQ(t->width(), 64);
    EXPECT_EQ(t->GetPixel(0, 0), Color::black());
    EXPECT_EQ(t->GetPixel(16, 0), Color::white());
    EXPECT_EQ(t->GetPixel(16, 16), Color::black());
    EXPECT_EQ(t->GetPixel(63, 0), Color::white());
}

TEST(TextureFactoryTest, GradientRunsBottomToTop) {
    auto t = engine::TextureFactory::Gradient(2, 11, Color::black(), Color::white());
    EXPECT_EQ(t->GetPixel(0, 0), Color::black());
    EXPECT_EQ(t->GetPixel(1, 10), Color::white());
    EXPECT_NEAR(t->GetPixel(0, 5).r, 0.5f, 0.01f);
}

TEST(TextureFactoryTest, NoiseIsRepeatableAndTiles) {
    auto a = engine::TextureFactory::Noise(32, 4, Color::black(), Color::white(), 3);
    auto b = engine::TextureFactory::Noise(32, 4, Color::black(), Color::white(), 3);
    auto c = engine::TextureFactory::Noise(32, 4, Color::black(), Color::white(), 4);
    EXPECT_EQ(a->pixels(), b->pixels());
    EXPECT_NE(a->pixels(), c->pixels());
    // Not flat: some spread between its darkest and brightest pixels.
    float lo = 1, hi = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            lo = std::min(lo, a->GetPixel(x, y).r);
            hi = std::max(hi, a->GetPixel(x, y).r);
        }
    EXPECT_GT(hi - lo, 0.3f);
}

// A painted texture: nothing is drawn until something reads or changes it,
// and then exactly what the painter draws, once.
TEST(TexturePainterTest, PaintsOnFirstReadOnlyAndOnce) {
    int calls = 0;
    auto t = std::make_shared<engine::Texture2D>(4, 2, "Painted", [&calls](engine::Texture2D& tex) {
        ++calls;
        for (int y = 0; y < tex.height(); ++y)
            for (int x = 0; x < tex.width(); ++x) tex.SetPixel(x, y, x < 2 ? Color::red() : Color::blue());
    });
    EXPECT_FALSE(t->painted());
    EXPECT_EQ(t->width(), 4);
    EXPECT_EQ(t->height(), 2);
    const uint64_t version = t->version();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(t->GetPixel(0, 1), Color::red());
    EXPECT_EQ(t->GetPixel(3, 0), Color::blue());
    EXPECT_TRUE(t->painted());
    EXPECT_EQ(t->pixels().size(), 4u * 2u * 4u);
    EXPECT_EQ(calls, 1);
    // Painting is not a change the GPU copy must follow: it is the picture
    // the texture had from the start.
    EXPECT_EQ(t->version(), version);
}

// Each way in paints first: a pixel set on an unpainted texture lands on
// the painted picture instead of being painted over.
TEST(TexturePainterTest, EveryAccessSeesThePaintedPicture) {
    auto painter = [](engine::Texture2D& tex) {
        for (int y = 0; y < tex.height(); ++y)
            for (int x = 0; x < tex.width(); ++x) tex.SetPixel(x, y, Color::green());
    };
    auto expected = std::make_shared<engine::Texture2D>(3, 3, "Plain");
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) expected->SetPixel(x, y, Color::green());

    auto set = std::make_shared<engine::Texture2D>(3, 3, "Set", painter);
    set->SetPixel(1, 1, Color::black());
    EXPECT_EQ(set->GetPixel(1, 1), Color::black());
    EXPECT_EQ(set->GetPixel(0, 0), Color::green());

    auto written = std::make_shared<engine::Texture2D>(3, 3, "Written", painter);
    written->pixels()[0] = 7;  // the writable pixels are the painted ones
    EXPECT_EQ(written->pixels()[1], expected->pixels()[1]);
    EXPECT_EQ(written->pixels()[0], 7);

    const auto read = std::make_shared<const engine::Texture2D>(3, 3, "Read", painter);
    EXPECT_EQ(read->pixels(), expected->pixels());
}

// The factory's pictures wait for their first reader, and are then the same
// as ever: a noise tile made and read at once equals one read much later.
TEST(TexturePainterTest, FactoryTexturesArePaintedWhenFirstRead) {
    auto noise = engine::TextureFactory::Noise(16, 4, Color::black(), Color::white(), 9);
    auto checker = engine::TextureFactory::Checker(8, 2, Color::black(), Color::white());
    auto gradient = engine::TextureFactory::Gradient(2, 8, Color::black(), Color::white());
    auto solid = engine::TextureFactory::Solid(Color::red());
    for (const auto& t : {noise, checker, gradient, solid}) EXPECT_FALSE(t->painted()) << t->name;
    EXPECT_EQ(solid->GetPixel(2, 2), Color::red());
    EXPECT_EQ(checker->GetPixel(4, 0), Color::white());
    auto again = engine::TextureFactory::Noise(16, 4, Color::black(), Color::white(), 9);
    (void)again->pixels();
    EXPECT_EQ(noise->pixels(), again->pixels());
}

TEST(TextureFileTest, PngRoundTripKeepsPixelsAndOrientation) {
    auto t = engine::TextureFactory::Gradient(8, 4, Color::red(), Color::blue());
    t->SetPixel(7, 3, Color::green());
    auto path = std::filesystem::temp_directory_path() / "render_texture_roundtrip.png";
    ASSERT_TRUE(engine::WritePng(path.string(), *t));
    auto back = engine::Texture2D::Load(path.string());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 8);
    EXPECT_EQ(back->height(), 4);
    EXPECT_EQ(back->pixels(), t->pixels());
    EXPECT_EQ(back->GetPixel(7, 3), Color::green());
    std::filesystem::remove(path);
}

TEST(TextureFileTest, MissingAndBrokenFilesGiveNullAndAWarning) {
    test_support::LogCapture log;
    EXPECT_EQ(engine::Texture2D::Load("/nonexistent/dir/grass.png"), nullptr);
    auto path = std::filesystem::temp_directory_path() / "render_broken.png";
    {
        FILE* f = std::fopen(path.string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("\x89PNG not really", f);
        std::fclose(f);
    }
    EXPECT_EQ(engine::Texture2D::Load(path.string()), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    std::filesystem::remove(path);
}

TEST(TextureFileTest, UnwritablePathIsReported) {
    test_support::LogCapture log;
    auto t = engine::TextureFactory::Solid(Color::red());
    EXPECT_FALSE(engine::WritePng("/nonexistent/dir/shot.png", *t));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
