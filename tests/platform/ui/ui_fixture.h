// A headless engine with input and UI systems and helpers to build widgets and
// touch the screen, shared by the UI tests. Screen 1280x720 unless a test
// changes it, so canvas units equal pixels.
#pragma once

#include "platform/input/input_system.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ui_test {

class UIFixture : public ::testing::Test {
protected:
    UIFixture() {
        input = engine.AddSystem(std::make_unique<engine::InputSystem>());
        input->pollPlatform = false;
        ui = engine.AddSystem(std::make_unique<engine::UISystem>());
        canvasObject = engine::CreateGameObject("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }

    // A widget under parent (the canvas by default) anchored at its centre point.
    engine::GameObject* Widget(const std::string& name, engine::Vec2 center, engine::Vec2 size,
                               engine::GameObject* parent = nullptr) {
        engine::GameObject* o = (parent ? parent : canvasObject)->CreateChild(name);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->AnchorAt({0, 0});
        rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = center;
        rt->sizeDelta = size;
        return o;
    }
    engine::Button* MakeButton(const std::string& name, engine::Vec2 center, engine::Vec2 size,
                               engine::GameObject* parent = nullptr) {
        engine::GameObject* o = Widget(name, center, size, parent);
        o->AddComponent<engine::Image>();
        return o->AddComponent<engine::Button>();
    }

    // A tap: down in one frame, up in the next.
    void Tap(engine::Vec2 p, int finger = 0) {
        input->InjectTouchDown(finger, p);
        engine.RunFrames(1);
        input->InjectTouchUp(finger, p);
        engine.RunFrames(1);
    }
    void Down(engine::Vec2 p, int finger = 0) {
        input->InjectTouchDown(finger, p);
        engine.RunFrames(1);
    }
    void Move(engine::Vec2 p, int finger = 0) {
        input->InjectTouchMove(finger, p);
        engine.RunFrames(1);
    }
    void Up(engine::Vec2 p, int finger = 0) {
        input->InjectTouchUp(finger, p);
        engine.RunFrames(1);
    }

    engine::Engine engine;
    engine::InputSystem* input = nullptr;
    engine::UISystem* ui = nullptr;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

// Counts the clicks of a button.
inline std::shared_ptr<int> CountClicks(engine::Button* b) {
    auto n = std::make_shared<int>(0);
    b->onClick.AddListener([n] { ++*n; });
    return n;
}

}  // namespace ui_test
