// The scroll view of the level list: the normalised position the level screen
// sets, the scroll bar the auto-scroller moves, dragging, and a press on a
// level button that turns into a scroll.
#include "ui_fixture.h"

using namespace engine;
using ui_test::CountClicks;
using ui_test::UIFixture;

namespace {

class ScrollTest : public UIFixture {
protected:
    void SetUp() override {
        // A 1000-wide view (140..1140) over 25 buttons 200 apart: content 5000 wide.
        view = Widget("levels", {640, 360}, {1000, 300});
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* content = view->CreateChild("content");
        contentRect = content->AddComponent<RectTransform>();
        contentRect->anchorMin = {0, 0};
        contentRect->anchorMax = {0, 1};
        contentRect->pivot = {0, 0.5f};
        contentRect->sizeDelta = {5000, 0};
        scroll->content = contentRect;
        for (int i = 0; i < 25; ++i) {
            Button* b = MakeButton("level" + std::to_string(i + 1), {100.0f + 200 * i, 150}, {160, 160}, content);
            levelButtons.push_back(b);
        }
        GameObject* barObject = Widget("bar", {640, 150}, {1000, 20});
        barObject->AddComponent<Image>();
        bar = barObject->AddComponent<Scrollbar>();
        scroll->horizontalScrollbar = bar;
        engine.RunFrames(1);
    }
    float ContentLeft() const { return contentRect->worldRect().x; }

    GameObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* contentRect = nullptr;
    Scrollbar* bar = nullptr;
    std::vector<Button*> levelButtons;
};

TEST_F(ScrollTest, TheNormalisedPositionPlacesTheContent) {
    struct Case { float position; float left; float barValue; };
    // Range = 5000 - 1000 = 4000; the view starts at x = 140.
    const Case cases[] = {
        {0, 140, 0}, {1, 140 - 4000, 1}, {0.32f, 140 - 0.32f * 4000, 0.32f},
        {-0.06f, 140 + 0.06f * 4000, 0},  // level 1: before the start, the bar shows it clamped
        {0.18f, 140 - 0.18f * 4000, 0.18f},
    };
    for (const auto& c : cases) {
        scroll->SetHorizontalNormalizedPosition(c.position);
        EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), c.position);
        EXPECT_NEAR(ContentLeft(), c.left, 1e-2) << c.position;
        EXPECT_FLOAT_EQ(bar->value(), c.barValue) << c.position;
        engine.RunFrames(1);  // a frame later nothing has drifted
        EXPECT_NEAR(ContentLeft(), c.left, 1e-2) << c.position;
    }
}

TEST_F(ScrollTest, MovingTheScrollBarScrollsTheView) {
    bar->SetValue(1);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
    EXPECT_NEAR(ContentLeft(), 140 - 4000, 1e-2);
    // The auto-scroller steps the bar down by 0.1 ten times.
    for (int i = 0; i < 10; ++i) bar->SetValue(bar->value() - 0.1f);
    EXPECT_LE(bar->value(), 1e-5f);
    EXPECT_NEAR(ContentLeft(), 140, 0.5);
}

TEST_F(ScrollTest, DraggingTheContentScrollsAndTheButtonUnderTheFingerIsNotClicked) {
    auto clicks = CountClicks(levelButtons[2]);  // centred at 140 + 100 + 400 = 640 on screen
    Down({640, 360});
    EXPECT_TRUE(levelButtons[2]->isPressed());
    Move({635, 360});  // within the drag threshold: still a press
    EXPECT_TRUE(levelButtons[2]->isPressed());
    Move({240, 360});  // 400 to the left
    EXPECT_FALSE(levelButtons[2]->isPressed());
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_NEAR(ContentLeft(), 140 - 400, 1e-2);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.1f, 1e-5);
    Up({240, 360});
    EXPECT_EQ(*clicks, 0);
    EXPECT_FALSE(scroll->isDragging());
    // A drag stops at the ends.
    Down({300, 360});
    Move({1200, 360});
    Up({1200, 360});
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
}

TEST_F(ScrollTest, ATapOnAScrolledButtonClicksTheButtonNowUnderTheFinger) {
    scroll->SetHorizontalNormalizedPosition(0.5f);  // content left at 140 - 2000
    engine.RunFrames(1);
    // Level 11's centre: 140 - 2000 + 100 + 200 * 10 = 240.
    auto clicks = CountClicks(levelButtons[10]);
    Tap({240, 360});
    EXPECT_EQ(*clicks, 1);
}

TEST_F(ScrollTest, TheMouseWheelScrollsTheViewUnderThePointer) {
    input->InjectMouseMove({640, 360});
    input->InjectMouseWheel({0, -1});  // towards the user: further along the list
    engine.RunFrames(1);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 40.0f / 4000, 1e-5);
    input->InjectMouseMove({640, 650});  // outside the view
    input->InjectMouseWheel({0, -1});
    engine.RunFrames(1);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 40.0f / 4000, 1e-5);
}

}  // namespace
