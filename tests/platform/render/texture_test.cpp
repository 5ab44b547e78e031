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
