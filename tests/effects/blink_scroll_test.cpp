// Blinking labels and images, and the auto-scrolling strip.
#include "effects/auto_scroll.h"
#include "effects/blink_image.h"
#include "effects/blink_text.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::GameObject;

namespace {

// Visibility of a blinking graphic sampled every 0.1 s of game time.
template <class Blink, class Graphic>
std::string Pattern(float speedOrZero) {
    Engine engine;
    auto object = std::make_unique<GameObject>("blink");
    auto* graphic = object->AddComponent<Graphic>();
    auto* blink = object->AddComponent<Blink>();
    blink->flashingText = graphic;
    if constexpr (std::is_same_v<Blink, BlinkImage>) blink->speed = speedOrZero;
    engine::Instantiate(std::move(object));
    std::string seen;
    engine.RunSeconds(0.05f, 0.01f);  // samples fall between the switches
    for (int i = 0; i < 12; ++i) {
        if (i > 0) engine.RunSeconds(0.1f, 0.01f);
        seen += graphic->enabled() ? '#' : '.';
    }
    return seen;
}

TEST(Blink, HalfPeriodsOfTheirSpeed) {
    // Sampled at 0.05 s, 0.15 s, ...: shown for the first half period, then hidden.
    EXPECT_EQ((Pattern<BlinkText, engine::Text>(0)), "###...###...");
    EXPECT_EQ((Pattern<BlinkImage, engine::Image>(0.3f)), "###...###...");
    EXPECT_EQ((Pattern<BlinkImage, engine::Image>(0.2f)), "##..##..##..");
}

TEST(Blink, HiddenWhenDeactivatedShowsAgainAtTheNextActivation) {
    Engine engine;
    auto object = std::make_unique<GameObject>("blink");
    auto* label = object->AddComponent<engine::Text>();
    object->AddComponent<BlinkText>()->flashingText = label;
    GameObject* o = engine::Instantiate(std::move(object));
    engine.RunSeconds(0.45f);
    ASSERT_FALSE(label->enabled());
    o->SetActive(false);
    engine.RunSeconds(1.0f);
    o->SetActive(true);
    EXPECT_TRUE(label->enabled());
    engine.RunSeconds(0.2f);
    EXPECT_TRUE(label->enabled());  // a fresh half period, not the old routine's phase
}

TEST(AutoScroll, StepsBackATenthEveryFourFramesAndStopsAtTheStart) {
    Engine engine;
    engine.RunFrames(1);  // shown during a running game, with a frame length to go by
    auto object = std::make_unique<GameObject>("strip");
    auto* bar = object->AddComponent<engine::Scrollbar>();
    object->AddComponent<AutoScroll>()->horzontalbar = bar;
    GameObject* strip = engine::Instantiate(std::move(object));
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    std::vector<int> stepFrames;
    float last = bar->value();
    for (int frame = 1; frame <= 80; ++frame) {
        engine.RunFrames(1);
        if (bar->value() != last) stepFrames.push_back(frame);
        last = bar->value();
    }
    ASSERT_EQ(stepFrames.size(), 10u);  // ten steps, then the value is no longer above 0
    for (size_t i = 1; i < stepFrames.size(); ++i) EXPECT_EQ(stepFrames[i] - stepFrames[i - 1], 4);
    EXPECT_NEAR(bar->value(), 0.0f, 1e-5f);
    strip->SetActive(false);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
}

}  // namespace
