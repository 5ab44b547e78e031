// Toggles, sliders, canvas groups, canvas order and filled images: the state
// a player changes with touches and the game reads or sets.
#include "ui_fixture.h"

using namespace engine;
using ui_test::CountClicks;
using ui_test::UIFixture;

namespace {

// Builds small widget trees on the fixture's canvas, acts on them with touches or direct setters,
// and checks the widget state and the listener calls that follow. The touch helpers run a frame
// after each injected event, so an expectation right after a tap or move sees its result. Children
// are placed from their parent's lower left corner, and where widgets overlap, later siblings and
// higher canvases get the touch first. Listeners add to lists or shared counters that are not
// reset, so later expectations compare running totals.
class Widgets : public UIFixture {};

TEST_F(Widgets, ATapFlipsAToggleAndTellsItsListeners) {
    GameObject* o = Widget("sound", {200, 200}, {80, 80});
    o->AddComponent<Image>();
    auto* toggle = o->AddComponent<Toggle>();
    // Local {40, 40} is the middle of the 80-unit toggle, so the check image covers the very point
    // that is tapped.
    GameObject* check = Widget("check", {40, 40}, {40, 40}, o);
    toggle->graphic = check->AddComponent<Image>();
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    // A toggle starts on without being set, which is why the first recorded change is false.
    EXPECT_TRUE(toggle->isOn());
    Tap({200, 200});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(toggle->graphic->enabled());
    Tap({200, 200});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(toggle->graphic->enabled());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    // Showing a stored setting does not call the listeners; a real change from code does.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle->isOn());
    // The toggle is already off here, so this is no change and the list stays at two entries.
    toggle->SetIsOn(false);
    EXPECT_EQ(changes.size(), 2u);
    toggle->SetIsOn(true);
    EXPECT_EQ(changes, (std::vector<bool>{false, true, true}));

    toggle->interactable = false;
    Tap({200, 200});
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(Widgets, DraggingASliderSetsItsValueAndFill) {
    GameObject* o = Widget("volume", {640, 100}, {400, 40});  // 440..840
    o->AddComponent<Image>();
    auto* slider = o->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    // Size and position can stay zero because the slider drives the fill's anchors: at the full
    // value anchorMax.x is 1.
    GameObject* fill = Widget("fill", {0, 0}, {0, 0}, o);
    slider->fillRect = fill->GetComponent<RectTransform>();
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    Down({540, 100});  // a quarter along
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    // (740 - 440) / 400 = 0.75 of the range 0..10 gives 7.5.
    Move({740, 110});
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    // The finger has left the slider's rectangle, but the drag begun on it still counts and the
    // value is clamped to maxValue.
    Move({2000, 110});  // past the end
    EXPECT_FLOAT_EQ(slider->value(), 10);
    Up({2000, 110});
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1);
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10}));

    slider->wholeNumbers = true;
    // 3.4 rounds to 3 and notifies, making the fourth entry; the silent -5 below is clamped to
    // minValue and adds none.
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    slider->SetValueWithoutNotify(-5);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_EQ(values.size(), 4u);
}

TEST_F(Widgets, CanvasGroupsSwitchOffInteractionOrLetTouchesThrough) {
    Button* below = MakeButton("below", {640, 360}, {300, 300});
    auto belowClicks = CountClicks(below);
    GameObject* popup = Widget("popup", {640, 360}, {400, 400});
    auto* group = popup->AddComponent<CanvasGroup>();
    // The popup spans 440..840 by 160..560, so local {200, 200} is screen {640, 360}, right over
    // the button below.
    Button* inside = MakeButton("ok", {200, 200}, {100, 100}, popup);
    auto insideClicks = CountClicks(inside);

    Tap({640, 360});
    EXPECT_EQ(*insideClicks, 1);

    group->interactable = false;
    Tap({640, 360});
    EXPECT_EQ(*insideClicks, 1);
    EXPECT_EQ(*belowClicks, 0);  // the popup still covers what is below

    // With raycasts let through, the same tap passes the popup's button and reaches the one
    // underneath.
    group->blocksRaycasts = false;
    Tap({640, 360});
    EXPECT_EQ(*insideClicks, 1);
    EXPECT_EQ(*belowClicks, 1);
}

TEST_F(Widgets, ACanvasGroupBeingDestroyedNoLongerHidesItsWidgets) {
    GameObject* popup = Widget("popup", {640, 360}, {400, 400});
    auto* group = popup->AddComponent<CanvasGroup>();
    group->alpha = 0;
    auto* image = Widget("icon", {200, 200}, {100, 100}, popup)->AddComponent<Image>();
    engine.RunFrames(1);
    EXPECT_FALSE(image->IsDrawn());
    // No frame runs before the next check, so the group must stop counting as soon as it is marked
    // for destruction.
    Destroy(group);
    EXPECT_TRUE(image->IsDrawn()) << "a group on its way out is not counted, as GetComponent would not find it";
    engine.RunFrames(1);
    EXPECT_TRUE(image->IsDrawn());
    popup->AddComponent<CanvasGroup>()->alpha = 0;
    EXPECT_FALSE(image->IsDrawn());
}

TEST_F(Widgets, AFullScreenPanelBlocksTheButtonsBehindIt) {
    Button* behind = MakeButton("behind", {640, 360}, {100, 100});
    auto clicks = CountClicks(behind);
    GameObject* curtain = canvasObject->CreateChild("loading");
    curtain->AddComponent<RectTransform>()->Stretch();
    // The curtain has no button; its image alone is enough to catch the tap.
    curtain->AddComponent<Image>();
    Tap({640, 360});
    EXPECT_EQ(*clicks, 0);
    curtain->SetActive(false);
    Tap({640, 360});
    EXPECT_EQ(*clicks, 1);
}

TEST_F(Widgets, TheCanvasWithTheHigherSortingOrderIsOnTop) {
    GameObject* overlay = CreateGameObject("Overlay");
    overlay->AddComponent<RectTransform>();
    auto* top = overlay->AddComponent<Canvas>();
    top->sortingOrder = 10;
    GameObject* o = overlay->CreateChild("close");
    auto* rt = o->AddComponent<RectTransform>();
    rt->AnchorAt({0, 0});
    rt->anchoredPosition = {640, 360};
    o->AddComponent<Image>();
    auto overlayClicks = CountClicks(o->AddComponent<Button>());
    // Created after the overlay but on the canvas with the lower order.
    auto baseClicks = CountClicks(MakeButton("play", {640, 360}, {100, 100}));
    Tap({640, 360});
    EXPECT_EQ(*overlayClicks, 1);
    EXPECT_EQ(*baseClicks, 0);
    // Now below the base canvas, so the order must be read again for the next tap, not kept from
    // creation.
    top->sortingOrder = -1;
    Tap({640, 360});
    EXPECT_EQ(*baseClicks, 1);
}

TEST_F(Widgets, ImagesKeepTheirFillAmountAndTextsTheirFields) {
    GameObject* bar = Widget("health", {200, 700}, {300, 20});
    auto* img = bar->AddComponent<Image>();
    img->type = Image::Type::Filled;
    img->fillAmount = 60.0f / 100.0f;
    EXPECT_FLOAT_EQ(img->fillAmount, 0.6f);
    img->SetEnabled(false);
    EXPECT_FALSE(img->IsDrawn());
    img->SetEnabled(true);
    EXPECT_TRUE(img->IsDrawn());
    auto* label = Widget("gold", {100, 100}, {200, 50})->AddComponent<Text>();
    label->text = "500";
    EXPECT_FALSE(label->raycastTarget);  // labels do not catch touches by default
    // The label is the only widget at this point, so the raycast finds nothing.
    EXPECT_EQ(ui->RaycastAt({100, 100}), nullptr);
    EXPECT_EQ(ui->RaycastAt({200, 700}), img);
}

}  // namespace
