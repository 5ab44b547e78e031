// The input system as the game reads it frame by frame: keys and the back
// key, touches and their phases, the mouse as a touch, the wheel, tilt from
// keys, stick or sensor, gamepad buttons and window events.
#include "platform/input/input_system.h"
#include "platform/runtime/runtime.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

// Feeds made-up events into an input system and checks what a game would read after each engine
// frame. Injected events wait until the next frame runs, so the tests alternate between injecting,
// running a frame and reading. One-frame states such as key down, key up, scroll and touch
// movement hold for that frame only, while held keys, positions and stick values last until
// another event changes them. The fixture owns the engine, which in turn owns the input system.
class InputTest : public ::testing::Test {
protected:
    InputTest() {
        input = engine.AddSystem(std::make_unique<InputSystem>());
        // Real devices are not read, so a key or mouse touched on the test machine cannot alter
        // the results.
        input->pollPlatform = false;
    }
    Engine engine;
    InputSystem* input = nullptr;
};

TEST_F(InputTest, KeysAreDownForOneFrameHeldWhileDownAndUpForOneFrame) {
    struct Frame { bool inject; bool down; bool expectHeld, expectDown, expectUp; };
    // Events are injected only when the state changes. The held frames in between get none, so the
    // system itself must remember that the key is down.
    const Frame frames[] = {
        {true, true, true, true, false},    // pressed
        {false, false, true, false, false}, // held
        {false, false, true, false, false},
        {true, false, false, false, true},  // released
        {false, false, false, false, false},
    };
    int i = 0;
    for (const auto& f : frames) {
        if (f.inject) input->InjectKey(KeyCode::Space, f.down);
        engine.RunFrames(1);
        EXPECT_EQ(input->GetKey(KeyCode::Space), f.expectHeld) << "frame " << i;
        EXPECT_EQ(input->GetKeyDown(KeyCode::Space), f.expectDown) << "frame " << i;
        EXPECT_EQ(input->GetKeyUp(KeyCode::Space), f.expectUp) << "frame " << i;
        EXPECT_FALSE(input->GetKey(KeyCode::A));
        ++i;
    }
}

TEST_F(InputTest, APressAndReleaseInOneFrameIsSeenAsBoth) {
    input->InjectKey(KeyCode::Escape, true);
    input->InjectKey(KeyCode::Escape, false);
    engine.RunFrames(1);
    // Down and up are recorded as events of the frame, not worked out from the held state at its
    // end; comparing only that state would lose a quick tap entirely.
    EXPECT_TRUE(input->GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input->GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(input->GetKey(KeyCode::Escape));
    // Escape doubles as the back key, and it too reports the press for a single frame.
    EXPECT_TRUE(input->backKeyDown());
    engine.RunFrames(1);
    EXPECT_FALSE(input->backKeyDown());
}

TEST_F(InputTest, TheFacadeReadsTheCurrentEnginesInput) {
    input->InjectKey(KeyCode::Escape, true);
    engine.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // Constructing a second engine makes it the current one, so the static calls stop seeing the
    // first engine's held key without any event being sent.
    Engine other;  // an engine without input reads as idle
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ATouchGoesThroughItsPhasesWithItsMovement) {
    input->InjectTouchDown(3, {100, 200});
    engine.RunFrames(1);
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input->GetTouch(0).fingerId, 3);
    EXPECT_EQ(input->GetTouch(0).position, (Vec2{100, 200}));

    engine.RunFrames(1);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Stationary);

    // Two moves in one frame add up: the movement is measured from the last frame's position, (130
    // - 100, 180 - 200) = (30, -20), not from the move before.
    input->InjectTouchMove(3, {110, 190});
    input->InjectTouchMove(3, {130, 180});
    engine.RunFrames(1);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input->GetTouch(0).deltaPosition, (Vec2{30, -20}));

    engine.RunFrames(1);
    // Movement belongs to one frame; if it were kept, a resting finger would go on dragging.
    EXPECT_EQ(input->GetTouch(0).deltaPosition, (Vec2{0, 0}));

    input->InjectTouchUp(3, {130, 180});
    engine.RunFrames(1);
    // A lifted finger stays in the list for one frame as Ended, so that a game reading once a
    // frame can see the release, and is removed in the next.
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Ended);
    engine.RunFrames(1);
    EXPECT_EQ(input->touchCount(), 0);
}

TEST_F(InputTest, ATouchThatBeginsAndEndsInOneFrameIsReportedOverTwoFrames) {
    input->InjectTouchDown(0, {5, 5});
    input->InjectTouchUp(0, {5, 5});
    engine.RunFrames(1);
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Began);
    // A touch has a single phase in each frame, so a quick tap cannot show both as a key does. The
    // end is held back a frame, without which the game would miss either the beginning or the end.
    engine.RunFrames(1);
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Ended);
    engine.RunFrames(1);
    EXPECT_EQ(input->touchCount(), 0);
}

TEST_F(InputTest, SeveralFingersAreTrackedApart) {
    input->InjectTouchDown(0, {10, 10});
    input->InjectTouchDown(1, {500, 10});
    engine.RunFrames(1);
    input->InjectTouchMove(1, {520, 10});
    input->InjectTouchUp(0, {10, 10});
    engine.RunFrames(1);
    ASSERT_EQ(input->touchCount(), 2);
    // Looks fingers up by id, so the test does not depend on their order in the list.
    for (const Touch& t : input->touches()) {
        if (t.fingerId == 0) {
            EXPECT_EQ(t.phase, TouchPhase::Ended);
        } else {
            EXPECT_EQ(t.phase, TouchPhase::Moved);
            EXPECT_EQ(t.deltaPosition, (Vec2{20, 0}));
        }
    }
    engine.RunFrames(1);
    ASSERT_EQ(input->touchCount(), 1);
    // Only the lifted finger goes; the other keeps its id although the list has become shorter.
    EXPECT_EQ(input->GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, TheMouseIsATouchWhileItsLeftButtonIsHeld) {
    input->InjectMouseMove({300, 300});
    engine.RunFrames(1);
    // Moving with no button held updates the pointer position but must not make a touch.
    EXPECT_EQ(input->touchCount(), 0);
    EXPECT_EQ(input->mousePosition(), (Vec2{300, 300}));
    input->InjectMouseButton(MouseLeft, true);
    engine.RunFrames(1);
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_TRUE(input->GetTouch(0).fromMouse);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Began);
    // The mouse is still readable as a mouse while it also acts as a touch: the same press shows
    // up through both.
    EXPECT_TRUE(input->GetMouseButtonDown(MouseLeft));
    input->InjectMouseMove({320, 310});
    engine.RunFrames(1);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input->GetTouch(0).deltaPosition, (Vec2{20, 10}));
    EXPECT_TRUE(input->GetMouseButton(MouseLeft));
    input->InjectMouseButton(MouseLeft, false);
    engine.RunFrames(1);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input->GetMouseButtonUp(MouseLeft));
    engine.RunFrames(1);
    EXPECT_EQ(input->touchCount(), 0);
}

TEST_F(InputTest, TheWheelCountsNotchesOfThisFrameOnly) {
    input->InjectMouseWheel({0, 1});
    input->InjectMouseWheel({0, 2});
    engine.RunFrames(1);
    // Notches from several events in one frame are added, 1 + 2 = 3, and the next frame starts
    // from zero again.
    EXPECT_EQ(input->mouseScrollDelta(), (Vec2{0, 3}));
    engine.RunFrames(1);
    EXPECT_EQ(input->mouseScrollDelta(), (Vec2{0, 0}));
}

TEST_F(InputTest, TiltKeysLeanTheDeviceGraduallyOnRealTime) {
    // At speed 2 a frame of 0.125 s adds 0.25 to the lean, so the limit of 0.5 is two steps away.
    input->tiltKeySpeed = 2;
    input->maxKeyTilt = 0.5f;
    EXPECT_EQ(input->acceleration(), (Vec3{0, 0, -1}));  // flat
    input->InjectKey(KeyCode::RightArrow, true);
    // With a scale this small, a lean driven by game time would hardly move in the frames below.
    // The scale is static, so it is set back to 1 at the end.
    Time::timeScale = 0.001f;  // the pause menu does not stop tilting
    // Sampled at the start of a frame: the lean grows by the time the key was
    // held in the frames before.
    engine.RunFrames(1, 0.125f);
    EXPECT_FLOAT_EQ(input->acceleration().x, 0);
    engine.RunFrames(1, 0.125f);
    EXPECT_FLOAT_EQ(input->acceleration().x, 0.25f);
    // Four more frames would bring the lean to 1.25 without the limit; it must stop at 0.5.
    engine.RunFrames(4, 0.125f);
    EXPECT_FLOAT_EQ(input->acceleration().x, 0.5f);
    // The downward part shrinks as the sideways part grows: with x at 0.5, z has to be about
    // -0.866 for the length to stay 1.
    EXPECT_NEAR(input->acceleration().Magnitude(), 1, 1e-5);  // still 1 g overall
    input->InjectKey(KeyCode::RightArrow, false);
    input->InjectKey(KeyCode::LeftArrow, true);
    // Swinging from 0.5 to -0.5 is a change of 1.0, which takes all four frames at 0.25 each.
    engine.RunFrames(4, 0.125f);
    EXPECT_FLOAT_EQ(input->acceleration().x, -0.5f);
    Time::timeScale = 1;
}

TEST_F(InputTest, TheGamepadStickTiltsAndTheSensorWinsWhenThereIsOne) {
    struct Case { float stick; float expectedX; };
    // Outside the dead zone the value passes through unchanged: 0.8 stays 0.8 and is not rescaled
    // to make up for the part cut away.
    const Case cases[] = {{0.8f, 0.8f}, {0.1f, 0}, {-0.4f, -0.4f}};  // 0.1 is inside the dead zone
    for (const auto& c : cases) {
        input->InjectGamepadAxis(GamepadAxis::LeftX, c.stick);
        engine.RunFrames(1);
        EXPECT_FLOAT_EQ(input->acceleration().x, c.expectedX) << c.stick;
    }
    // The stick is still at -0.4 from the last case, so the sensor has to override a live tilt,
    // not just fill in for a missing one. Its reading is passed on as it is, without being scaled
    // to length 1.
    input->InjectAcceleration({0.3f, -0.1f, -0.95f});
    engine.RunFrames(1);
    EXPECT_EQ(input->acceleration(), (Vec3{0.3f, -0.1f, -0.95f}));
    EXPECT_EQ(Input::acceleration(), (Vec3{0.3f, -0.1f, -0.95f}));
}

TEST_F(InputTest, GamepadButtonsAreDownHeldAndUp) {
    input->InjectGamepadButton(GamepadButton::A, true);
    engine.RunFrames(1);
    EXPECT_TRUE(input->GetGamepadButtonDown(GamepadButton::A));
    EXPECT_TRUE(input->GetGamepadButton(GamepadButton::A));
    engine.RunFrames(1);
    EXPECT_FALSE(input->GetGamepadButtonDown(GamepadButton::A));
    EXPECT_TRUE(input->GetGamepadButton(GamepadButton::A));
    input->InjectGamepadButton(GamepadButton::A, false);
    engine.RunFrames(1);
    EXPECT_TRUE(input->GetGamepadButtonUp(GamepadButton::A));
    // Buttons are tracked one by one: nothing done to A may show on B.
    EXPECT_FALSE(input->GetGamepadButton(GamepadButton::B));
}

TEST_F(InputTest, WindowEventsReachListenersAndACloseRequestQuits) {
    std::vector<WindowEvent::Type> seen;
    // The listener writes into a local vector by reference, so that vector must outlive its
    // registration; the id returned is what removes it.
    int id = input->AddWindowListener([&](const WindowEvent& e) { seen.push_back(e.type); });
    input->InjectWindowEvent({WindowEvent::Type::Resized, 1920, 1080});
    engine.RunFrames(1);
    // The new size is stored by the system as well as passed to listeners, so a game can read it
    // without listening.
    EXPECT_EQ(input->screenSize(), (Vec2{1920, 1080}));
    EXPECT_FALSE(Application::isQuitRequested());
    input->InjectWindowEvent({WindowEvent::Type::CloseRequested});
    engine.RunFrames(1);
    EXPECT_TRUE(Application::isQuitRequested());
    EXPECT_EQ(seen, (std::vector<WindowEvent::Type>{WindowEvent::Type::Resized, WindowEvent::Type::CloseRequested}));
    input->RemoveWindowListener(id);
    input->InjectWindowEvent({WindowEvent::Type::FocusLost});
    engine.RunFrames(1);
    // The count stays at two: after removal the focus event must not reach the listener.
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
