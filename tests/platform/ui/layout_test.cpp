// Layout: anchors, pivot, size and scale give the rectangles a player sees,
// for the 1280x720 reference canvas and for other windows.
#include "ui_fixture.h"

using namespace engine;
using ui_test::UIFixture;

namespace {

// One widget's settings under the canvas and the rectangle they should give: x and y of its
// bottom-left corner, then width and height, with y growing upwards.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    UIRect expected;
};

class Layout : public UIFixture {};

TEST_F(Layout, AnchorsPivotAndSizeOnTheReferenceCanvas) {
    // Size is the span between the anchors plus sizeDelta, and the pivot is the point of the
    // widget placed at the anchor plus position. Stretched with insets: 1280 - 40 = 1240 wide,
    // centred on 640, so x = 640 - 620 = 20. Top-right: x = 1280 - 10 - 100 = 1170 and y = 720 -
    // 10 - 40 = 670.
    const LayoutCase cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 200, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {10, 20, 50, 60}},
        {"top-right, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}, {1170, 670, 100, 40}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1240, 700}},
        {"bottom bar stretched sideways", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 80}, {0, 30, 1280, 80}},
    };
    for (const auto& c : cases) {
        GameObject* o = canvasObject->CreateChild(c.name);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.sizeDelta;
        // Read with no frame run in between, so the rectangle has to reflect the fields as they
        // are now.
        EXPECT_EQ(rt->worldRect(), c.expected) << c.name;
    }
}

TEST_F(Layout, StretchHelperLeavesTheInsetsOnEachSide) {
    GameObject* o = canvasObject->CreateChild("panel");
    auto* rt = o->AddComponent<RectTransform>();
    // The order is left, bottom, right, top: width is 1280 - 10 - 30 = 1240 and height 720 - 20 -
    // 40 = 660.
    rt->Stretch(10, 20, 30, 40);
    EXPECT_EQ(rt->worldRect(), (UIRect{10, 20, 1240, 660}));
}

TEST_F(Layout, ChildRectsFollowTheirParent) {
    GameObject* panel = Widget("panel", {640, 360}, {400, 200});  // 440..840 x 260..460
    GameObject* child = panel->CreateChild("child");
    auto* rt = child->AddComponent<RectTransform>();
    // AnchorAt moves the pivot to the same point as the anchors. The child's top-right corner thus
    // meets the panel's at (840, 460), giving x = 840 - 40 = 800; with a centred pivot it would be
    // 820.
    rt->AnchorAt({1, 1});
    rt->sizeDelta = {40, 20};
    EXPECT_EQ(rt->worldRect(), (UIRect{800, 440, 40, 20}));
}

TEST_F(Layout, ScalingAParentScalesItsChildrenAboutItsPivot) {
    GameObject* panel = Widget("panel", {640, 360}, {400, 200});
    GameObject* child = Widget("child", {300, 150}, {100, 100}, panel);  // 250..350 x 100..200 in the panel
    // Children shrink towards the panel's pivot, not towards their own. The child's left edge, 50
    // to the right of that pivot, moves to 25 from it, so x = 665; its bottom edge is level with
    // the pivot and stays at 360.
    panel->transform.SetLocalScale({0.5f, 0.5f, 1});
    UIRect p = panel->GetComponent<RectTransform>()->worldRect();
    EXPECT_EQ(p, (UIRect{540, 310, 200, 100}));
    UIRect c = child->GetComponent<RectTransform>()->worldRect();
    // The child sits at (440 + 250, 260 + 100) before scaling; scaled by 0.5 about (640, 360).
    EXPECT_FLOAT_EQ(c.x, 640 + (690 - 640) * 0.5f);
    EXPECT_FLOAT_EQ(c.y, 360 + (360 - 360) * 0.5f);
    EXPECT_FLOAT_EQ(c.width, 50);
    EXPECT_FLOAT_EQ(c.height, 50);
}

TEST_F(Layout, AnObjectWithoutAWidgetIsPassedOverAndANestedCanvasLaysOutAsAWidget) {
    GameObject* panel = Widget("panel", {640, 360}, {400, 200});  // 440..840 x 260..460
    panel->transform.SetLocalScale({0.5f, 0.5f, 1});
    // A plain object between two widgets: its scale is not a widget's, so
    // the child lays out in the panel as if it hung right under it.
    GameObject* holder = panel->CreateChild("holder");
    holder->transform.SetLocalScale({3, 3, 1});
    GameObject* child = Widget("child", {300, 150}, {100, 100}, holder);
    auto* rt = child->GetComponent<RectTransform>();
    // The search for a parent rectangle skips the plain holder and stops at the panel. Counting
    // the holder's scale of 3 would make the child 150 wide instead of 50.
    EXPECT_EQ(rt->parentRect(), panel->GetComponent<RectTransform>());
    UIRect c = rt->worldRect();
    EXPECT_FLOAT_EQ(c.x, 665);
    EXPECT_FLOAT_EQ(c.y, 360);
    EXPECT_FLOAT_EQ(c.width, 50);
    EXPECT_FLOAT_EQ(c.height, 50);
    // A canvas inside the canvas is no root: it sits in the panel, scaled with it.
    GameObject* inner = Widget("inner", {100, 50}, {40, 40}, panel);  // 520..560 x 290..330
    inner->AddComponent<Canvas>();
    UIRect i = inner->GetComponent<RectTransform>()->worldRect();
    EXPECT_FLOAT_EQ(i.x, 640 + (520 - 640) * 0.5f);
    EXPECT_FLOAT_EQ(i.y, 360 + (290 - 360) * 0.5f);
    EXPECT_FLOAT_EQ(i.width, 20);
    EXPECT_FLOAT_EQ(i.height, 20);
    // A nested canvas does not become its own widget's canvas; the lookup goes on to the root.
    EXPECT_EQ(inner->GetComponent<RectTransform>()->canvas(), canvas);
}

// A window size in pixels, the weight between matching width (0) and height (1), and the scale
// factor they should give.
struct ScreenCase {
    Vec2 screen;
    float match;
    float scale;
};

TEST_F(Layout, TheCanvasScalesTheReferenceLayoutToTheWindow) {
    // The blend between the two ratios is geometric. For 1920x720 they are 1.5 and 1, so a weight
    // of 0.5 gives sqrt(1.5), about 1.225, where a plain average would give 1.25.
    const ScreenCase cases[] = {
        {{1280, 720}, 0.5f, 1},
        {{2560, 1440}, 0.5f, 2},
        {{640, 360}, 0.0f, 0.5f},
        {{1920, 720}, 0.0f, 1.5f},    // matched on width
        {{1920, 720}, 1.0f, 1.0f},    // matched on height
        {{1920, 720}, 0.5f, std::sqrt(1.5f)},
    };
    for (const auto& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        ui->SetScreenSize(c.screen);
        engine.RunFrames(1);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << c.screen.x << "x" << c.screen.y;
        // The canvas size changes against the scale so that their product fills the window. At
        // 1920x720 matched on width, the scale of 1.5 leaves a canvas of 1280x480.
        EXPECT_NEAR(canvas->size().x * canvas->scaleFactor(), c.screen.x, 1e-2);
        EXPECT_NEAR(canvas->size().y * canvas->scaleFactor(), c.screen.y, 1e-2);
    }
}

TEST_F(Layout, ABottomRightButtonStaysInTheCornerOnAWideWindowAndTakesTouchesThere) {
    GameObject* o = canvasObject->CreateChild("gas");
    auto* rt = o->AddComponent<RectTransform>();
    rt->AnchorAt({1, 0});
    // The pivot sits in the corner as well, so the button covers 20 to 120 units in from the right
    // and bottom edges, and its middle is 70 from each.
    rt->anchoredPosition = {-20, 20};
    rt->sizeDelta = {100, 100};
    o->AddComponent<Image>();
    auto clicks = ui_test::CountClicks(o->AddComponent<Button>());
    ui->SetScreenSize({2560, 1080});
    engine.RunFrames(1);
    float s = canvas->scaleFactor();
    // 70 canvas units from the right and bottom edges, in pixels.
    Vec2 p{2560 - 70 * s, 70 * s};
    // Touches come in window pixels while the layout is in canvas units, hence the scale factor in
    // the point above.
    Tap(p);
    EXPECT_EQ(*clicks, 1);
    // The middle of the window is far from the button, so the count must stay at 1.
    Tap({1280, 540});
    EXPECT_EQ(*clicks, 1);
}

}  // namespace
