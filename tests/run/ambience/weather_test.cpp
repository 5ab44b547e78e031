// The weather roll: three runs in four are clear, the rest rainy with their
// own sky, rain effect and overcast ambient light; `isRainMode` makes every
// run clear.
#include "platform/render/render_system.h"
#include "platform/runtime/runtime.h"
#include "run/ambience/weather_effcet_manager.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Rolls the weather for many seeds and compares each outcome with what the seed should give.
// RollWeather builds a scene on a null render backend, runs one frame and returns the resulting
// sky, ambient light and effects as a Weather. The tests then check those against each other and
// against the rain flag. Every roll has its own Engine, so the level's sky and light are set up
// anew each time.
struct Weather {
    bool rainy;
    MaterialPtr sky;
    Color ambient;
    bool rainShown, clearShown;
};

// One run's first frame with the weather in the scene, with the engine's
// generator seeded to `seed`.
Weather RollWeather(uint32_t seed, bool isRainMode) {
    Engine engine;
    RenderOptions options;
    options.backend = RenderBackendKind::Null;
    options.imgui = false;
    engine.AddSystem(std::make_unique<RenderSystem>(options));
    RenderSettings* render = RenderSettings::Current();
    // Taken before the frame runs, because a rainy roll overwrites the ambient light; a clear one
    // must leave this value alone.
    const Color levelAmbient = render->ambientLight;
    auto clearSky = Material::GradientSky(Color::blue(), Color::white(), Color::gray(), 1.5f, "Clear");
    auto rainySky = Material::GradientSky(Color::gray(), Color::gray(), Color::black(), 1.5f, "Rainy");
    // A third sky that is neither of the manager's two, so the check after the frame fails if the
    // manager leaves the sky untouched.
    render->skybox = Material::GradientSky(Color::red(), Color::white(), Color::gray(), 1.5f, "LevelSky");

    GameObject* manager = CreateGameObject("WeatherEffcetManager");
    auto* weather = manager->AddComponent<WeatherEffcetManager>();
    weather->clearDaySkyBox = clearSky;
    weather->rainyDaySkyBox = rainySky;
    weather->rainEffect = CreateGameObject("Rain");
    weather->clearDayEffect = CreateGameObject("Sunshine");
    weather->isRainMode = isRainMode;
    // Seeded last, right before the frame, so that nothing drawn during the setup can shift the
    // manager's roll.
    Random::InitState(seed);
    engine.Frame(0);
    Weather w{render->skybox == rainySky, render->skybox, render->ambientLight,
              weather->rainEffect->activeSelf(), weather->clearDayEffect->activeSelf()};
    EXPECT_TRUE(render->skybox == clearSky || render->skybox == rainySky);
    if (!w.rainy) {
        EXPECT_EQ(render->ambientLight, levelAmbient);
    }
    return w;
}

TEST(WeatherEffcetManager, RollsFifteenToNineteenOfTwentyAreRainy) {
    int rainy = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        // Repeats the draw the manager is expected to make first from this seed. The upper bound
        // is exclusive, so r runs from 0 to 19 and 15 to 19 are five values of twenty. RollWeather
        // seeds again, so this draw does not use up the manager's.
        const int r = Random::Range(0, 20);
        Weather w = RollWeather(seed, false);
        EXPECT_EQ(w.rainy, r >= 15);
        EXPECT_EQ(w.rainShown, w.rainy);
        EXPECT_EQ(w.clearShown, !w.rainy);
        if (w.rainy) {
            ++rainy;
            const Color overcast{0.3088235f, 0.2997405f, 0.2997405f, 1};
            EXPECT_EQ(w.ambient, overcast);
        }
    }
    // About one run in four.
    EXPECT_GT(rainy, 30);
    // A quarter of 200 seeds is 50, and the limits leave 20 either way for chance.
    EXPECT_LT(rainy, 70);
}

TEST(WeatherEffcetManager, RainModeFlagGivesAClearDayInEveryRun) {
    // If the flag were ignored, about 20 of these 80 seeds would come out rainy.
    for (uint32_t seed = 1; seed <= 80; ++seed) {
        SCOPED_TRACE(seed);
        Weather w = RollWeather(seed, true);
        EXPECT_FALSE(w.rainy);
        EXPECT_FALSE(w.rainShown);
        EXPECT_TRUE(w.clearShown);
    }
}

}  // namespace
