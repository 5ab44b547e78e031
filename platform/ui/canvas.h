// Canvas: the root of a tree of widgets. Its layouts are authored for the
// reference resolution (1280x720) and scaled to the window the way a
// "scale with screen size" canvas does: the scale factor blends the width and
// height ratios (in log space) by `matchWidthOrHeight` (0 = width, 1 = height).
// CanvasGroup: fades and blocks a whole subtree of widgets.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/math.h"

#include <cstdint>

namespace engine {

class RectTransform;

class Canvas final : public Behaviour {
public:
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    // Canvases are drawn in increasing order; the later one is on top.
    int sortingOrder = 0;

    // Screen pixels per canvas unit for the current screen.
    float scaleFactor() const { return scaleFactor_; }
    // The canvas's size in canvas units (the reference resolution stretched
    // to the screen's aspect ratio).
    Vec2 size() const;
    Vec2 screenSize() const { return screenSize_; }

    // Called by the UI system each frame with the window size in pixels; also
    // usable by tests to lay out for another screen.
    void SetScreenSize(Vec2 pixels);

    // Canvas units <-> screen pixels (both with y up, origin bottom-left).
    Vec2 ScreenToCanvas(Vec2 screen) const { return screen / scaleFactor_; }
    Vec2 CanvasToScreen(Vec2 canvasPoint) const { return canvasPoint * scaleFactor_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Changes whenever a canvas wakes, is enabled, disabled or destroyed: with
    // Engine::TreeVersion, all that can change which canvases are roots.
    static std::uint64_t LifeVersion();

private:
    void Apply();
    Vec2 screenSize_{1280, 720};
    float scaleFactor_ = 1;
};

class CanvasGroup final : public Behaviour {
public:
    float alpha = 1;            // multiplies the alpha of every widget below
    bool interactable = true;   // false makes every selectable below non-interactable
    bool blocksRaycasts = true; // false lets touches pass through the subtree
    bool ignoreParentGroups = false;
};

// The combined effect of the canvas groups above an object (inclusive).
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject& object);

}  // namespace engine
