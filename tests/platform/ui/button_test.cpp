// Buttons as a player uses them: which of two overlapping buttons a touch
// clicks, clicks on release inside only, inactive and disabled buttons, the
// mouse as a touch, and the press-and-hold value of the driving buttons.
#include "ui_fixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using ui_test::CountClicks;
using ui_test::UIFixture;

namespace {

class ButtonTest : public UIFixture {
protected:
    void SetUp() override {
        lower = MakeButton("lower", {600, 360}, {200, 200});   // 500..700
        upper = MakeButton("upper", {680, 360}, {200, 200});   // 580..780, drawn later: on top
        lowerClicks = CountClicks(lower);
        upperClicks = CountClicks(upper);
    }
    Button* lower = nullptr;
    Button* upper = nullptr;
    std::shared_ptr<int> lowerClicks, upperClicks;
};

struct OverlapCase {
    const char* name;
    std::function<void(Button* lower, Button* upper)> arrange;
    Vec2 at;
    int lowerClicks, upperClicks;
};

TEST_F(ButtonTest, TheTopMostActiveButtonUnderTheTouchGetsTheClick) {
    const OverlapCase cases[] = {
        {"overlap: the later one is on top", [](Button*, Button*) {}, {640, 360}, 0, 1},
        {"only the lower one is under the touch", [](Button*, Button*) {}, {540, 360}, 1, 0},
        {"only the upper one is under the touch", [](Button*, Button*) {}, {760, 360}, 0, 1},
        {"upper object inactive", [](Button*, Button* u) { u->gameObject()->SetActive(false); }, {640, 360}, 1, 0},
        {"upper not interactable: its picture still covers the lower one",
         [](Button*, Button* u) { u->interactable = false; }, {640, 360}, 0, 0},
        {"upper button component disabled: its picture still covers",
         [](Button*, Button* u) { u->SetEnabled(false); }, {640, 360}, 0, 0},
        {"upper picture not a raycast target", [](Button*, Button* u) {
             u->gameObject()->GetComponent<Image>()->raycastTarget = false;
         }, {640, 360}, 1, 0},
        {"upper picture disabled", [](Button*, Button* u) {
             u->gameObject()->GetComponent<Image>()->SetEnabled(false);
         }, {640, 360}, 1, 0},
        {"lower inactive, touch only over the lower", [](Button* l, Button*) { l->gameObject()->SetActive(false); },
         {540, 360}, 0, 0},
        {"nothing under the touch", [](Button*, Button*) {}, {100, 100}, 0, 0},
    };
    for (const auto& c : cases) {
        lower->gameObject()->SetActive(true);
        upper->gameObject()->SetActive(true);
        lower->interactable = upper->interactable = true;
        upper->SetEnabled(true);
        upper->gameObject()->GetComponent<Image>()->raycastTarget = true;
        upper->gameObject()->GetComponent<Image>()->SetEnabled(true);
        *lowerClicks = *upperClicks = 0;
        c.arrange(lower, upper);
        Tap(c.at);
        EXPECT_EQ(*lowerClicks, c.lowerClicks) << c.name;
        EXPECT_EQ(*upperClicks, c.upperClicks) << c.name;
    }
}

// The UI keeps its list of canvases between frames; a canvas that comes, goes,
// is hidden, changes its order or moves under another canvas in the middle of
// a run must be seen by the very next touch.
TEST_F(ButtonTest, CanvasesMadeHiddenOrDestroyedMidRunTakeTheNextTouch) {
    Tap({640, 360});
    ASSERT_EQ(*upperClicks, 1);
    GameObject* popupObject = CreateGameObject("Popup");
    popupObject->AddComponent<RectTransform>();
    auto* popup = popupObject->AddComponent<Canvas>();
    popup->sortingOrder = 5;
    Button* cover = MakeButton("cover", {640, 360}, {400, 400}, popupObject);
    auto coverClicks = CountClicks(cover);
    struct Step {
        const char* name;
        std::function<void()> change;
        int cover, upper;  // clicks expected from the tap after the change
    };
    const Step steps[] = {
        {"a new canvas on top takes the touch", [] {}, 1, 0},
        {"hidden, the canvas below gets it", [&] { popupObject->SetActive(false); }, 0, 1},
        {"shown again", [&] { popupObject->SetActive(true); }, 1, 0},
        {"drawn below the first canvas", [&] { popup->sortingOrder = -1; }, 0, 1},
        {"back on top", [&] { popup->sortingOrder = 5; }, 1, 0},
        {"canvas component disabled", [&] { popup->SetEnabled(false); }, 0, 1},
        {"enabled again", [&] { popup->SetEnabled(true); }, 1, 0},
        {"destroyed", [&] { Destroy(popupObject); }, 0, 1},
    };
    for (const Step& step : steps) {
        *coverClicks = *upperClicks = 0;
        step.change();
        Tap({640, 360});
        EXPECT_EQ(*coverClicks, step.cover) << step.name;
        EXPECT_EQ(*upperClicks, step.upper) << step.name;
        if (std::string(step.name) == "shown again") {
            // A canvas moved under another is drawn as part of it, not as a root.
            ASSERT_EQ(ui->RootCanvases().size(), 2u);
            popupObject->SetParent(canvasObject);
            EXPECT_EQ(ui->RootCanvases().size(), 1u);
            popupObject->SetParent(nullptr);
            EXPECT_EQ(ui->RootCanvases().size(), 2u);
        }
    }
}

// Canvases of equal order keep the order of the scene, whatever was drawn on
// top before; a canvas component put above a root canvas, even a switched-off
// one, makes it part of that canvas.
TEST_F(ButtonTest, RootCanvasesKeepSceneOrderAmongEqualsAndFollowACanvasAddedAbove) {
    GameObject* secondObject = CreateGameObject("Second");
    secondObject->AddComponent<RectTransform>();
    auto* second = secondObject->AddComponent<Canvas>();
    auto order = [&] { return ui->RootCanvases(); };
    ASSERT_EQ(order(), (std::vector<Canvas*>{canvas, second}));
    canvas->sortingOrder = 3;
    EXPECT_EQ(order(), (std::vector<Canvas*>{second, canvas}));
    canvas->sortingOrder = 0;
    EXPECT_EQ(order(), (std::vector<Canvas*>{canvas, second}));

    GameObject* frame = CreateGameObject("Frame");
    frame->AddComponent<RectTransform>();
    canvasObject->SetParent(frame);  // now after Second in the scene
    EXPECT_EQ(order(), (std::vector<Canvas*>{second, canvas}));
    auto* above = frame->AddComponent<Canvas>();
    above->SetEnabled(false);
    EXPECT_EQ(order(), (std::vector<Canvas*>{second}));
    Destroy(above);
    engine.RunFrames(1);
    EXPECT_EQ(order(), (std::vector<Canvas*>{second, canvas}));
}

TEST_F(ButtonTest, AClickNeedsTheReleaseOverTheSameButton) {
    Down({760, 360});
    EXPECT_TRUE(upper->isPressed());
    EXPECT_EQ(*upperClicks, 0);  // nothing on the way down
    Move({1000, 100});
    EXPECT_TRUE(upper->isPressed());
    EXPECT_FALSE(upper->isPointerInside());
    Up({1000, 100});
    EXPECT_FALSE(upper->isPressed());
    EXPECT_EQ(*upperClicks, 0);

    Down({760, 360});
    Move({1000, 100});
    Move({740, 380});  // back over the button
    Up({740, 380});
    EXPECT_EQ(*upperClicks, 1);

    // Lifting over another button clicks neither.
    Down({760, 360});
    Up({520, 360});
    EXPECT_EQ(*upperClicks, 1);
    EXPECT_EQ(*lowerClicks, 0);
}

TEST_F(ButtonTest, TwoFingersPressTwoButtonsAtOnce) {
    input->InjectTouchDown(0, {520, 360});
    input->InjectTouchDown(1, {760, 360});
    engine.RunFrames(1);
    EXPECT_TRUE(lower->isPressed());
    EXPECT_TRUE(upper->isPressed());
    EXPECT_EQ(ui->PressedBy(0), lower);
    EXPECT_EQ(ui->PressedBy(1), upper);
    Up({760, 360}, 1);
    EXPECT_TRUE(lower->isPressed());
    EXPECT_EQ(*upperClicks, 1);
    Up({520, 360}, 0);
    EXPECT_EQ(*lowerClicks, 1);
}

TEST_F(ButtonTest, TheMouseClicksLikeATouch) {
    input->InjectMouseMove({760, 360});
    input->InjectMouseButton(MouseLeft, true);
    engine.RunFrames(1);
    EXPECT_TRUE(upper->isPressed());
    input->InjectMouseButton(MouseLeft, false);
    engine.RunFrames(1);
    EXPECT_EQ(*upperClicks, 1);
    // The right button is not a touch.
    input->InjectMouseButton(MouseRight, true);
    engine.RunFrames(1);
    input->InjectMouseButton(MouseRight, false);
    engine.RunFrames(1);
    EXPECT_EQ(*upperClicks, 1);
}

TEST_F(ButtonTest, ATapWithinOneFrameStillClicks) {
    input->InjectTouchDown(0, {760, 360});
    input->InjectTouchUp(0, {760, 360});
    engine.RunFrames(1);
    EXPECT_TRUE(upper->isPressed());
    engine.RunFrames(1);
    EXPECT_EQ(*upperClicks, 1);
}

TEST_F(ButtonTest, HidingAHeldButtonEndsThePressWithoutAClick) {
    int downs = 0, ups = 0;
    upper->onDown.AddListener([&] { ++downs; });
    upper->onUp.AddListener([&] { ++ups; });
    Down({760, 360});
    engine.RunFrames(10);
    EXPECT_GT(upper->inputValue(), 0);
    upper->gameObject()->SetActive(false);
    EXPECT_FALSE(upper->isPressed());
    EXPECT_EQ(upper->inputValue(), 0);
    engine.RunFrames(1);
    upper->gameObject()->SetActive(true);
    Up({760, 360});
    EXPECT_EQ(*upperClicks, 0);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

TEST_F(ButtonTest, ClickFromCodeRespectsInteractable) {
    upper->Click();
    EXPECT_EQ(*upperClicks, 1);
    upper->interactable = false;
    upper->Click();
    EXPECT_EQ(*upperClicks, 1);
    upper->interactable = true;
    upper->gameObject()->SetActive(false);
    upper->Click();
    EXPECT_EQ(*upperClicks, 1);
}

TEST_F(ButtonTest, ListenersCanBeRemovedAndAListenerMayRemoveAllWhileFiring) {
    int a = 0, b = 0;
    int idA = upper->onClick.AddListener([&] { ++a; upper->onClick.RemoveAllListeners(); });
    upper->onClick.AddListener([&] { ++b; });
    upper->Click();  // both run: the list is a snapshot
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    upper->Click();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(*upperClicks, 1);  // the fixture's counter was removed too
    upper->onClick.RemoveListener(idA);
    EXPECT_EQ(upper->onClick.listenerCount(), 0u);
}

TEST_F(ButtonTest, PressAndHoldValueRisesWhileHeldAndFallsAfter) {
    // Frames of 1/16 s keep the arithmetic exact.
    const float frame = 1.0f / 16;
    upper->sensitivity = 2;  // full after 0.5 s
    upper->gravity = 4;      // back to 0 in 0.25 s
    input->InjectTouchDown(0, {760, 360});
    struct Step { int frames; float value; };
    // The press lands in the first frame's BeginFrame, so that frame already counts.
    engine.RunFrames(1, frame);
    EXPECT_FLOAT_EQ(upper->inputValue(), 0.125f);
    engine.RunFrames(3, frame);
    EXPECT_FLOAT_EQ(upper->inputValue(), 0.5f);
    engine.RunFrames(8, frame);
    EXPECT_FLOAT_EQ(upper->inputValue(), 1.0f);  // clamped at 1
    input->InjectTouchUp(0, {760, 360});
    engine.RunFrames(2, frame);
    EXPECT_FLOAT_EQ(upper->inputValue(), 0.5f);
    engine.RunFrames(4, frame);
    EXPECT_FLOAT_EQ(upper->inputValue(), 0.0f);
}

TEST_F(ButtonTest, PressAndHoldFollowsGameTimeInSlowMotion) {
    upper->sensitivity = 1;
    Time::timeScale = 0.5f;
    input->InjectTouchDown(0, {760, 360});
    engine.RunFrames(8, 1.0f / 16);  // 0.5 s real, 0.25 s game
    EXPECT_FLOAT_EQ(upper->inputValue(), 0.25f);
    Time::timeScale = 1;
}

TEST_F(ButtonTest, ThePressedButtonIsTintedAndANonInteractableOneDimmed) {
    Image* img = upper->gameObject()->GetComponent<Image>();
    Down({760, 360});
    EXPECT_EQ(img->tint(), upper->colors.pressed);
    Up({760, 360});
    EXPECT_EQ(img->tint(), upper->colors.normal);
    upper->interactable = false;
    engine.RunFrames(1);
    EXPECT_EQ(img->tint(), upper->colors.disabled);
}

}  // namespace

// The tint goes to whichever picture the button's object has now: one put on
// after the button has been drawn for a while, or a replacement for one taken off.
TEST_F(ButtonTest, TheTintFollowsAPictureAddedOrReplacedMidRun) {
    GameObject* o = Widget("bare", {200, 200}, {100, 100});
    auto* button = o->AddComponent<Button>();
    button->interactable = false;
    engine.RunFrames(2);
    auto* first = o->AddComponent<Image>();
    engine.RunFrames(1);
    EXPECT_EQ(first->tint(), button->colors.disabled);
    Destroy(first);
    engine.RunFrames(1);
    auto* second = o->AddComponent<Image>();
    button->interactable = true;
    engine.RunFrames(1);
    EXPECT_EQ(second->tint(), button->colors.normal);
    button->interactable = false;
    engine.RunFrames(1);
    EXPECT_EQ(second->tint(), button->colors.disabled);
}
