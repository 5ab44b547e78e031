// Scaling of a canvas to the screen, and the combined effect of canvas groups.
#include "platform/ui/canvas.h"

#include "platform/runtime/game_object.h"

#include <cmath>

namespace engine {
namespace {
std::uint64_t g_canvasLifeVersion = 0;
}  // namespace

void Canvas::Awake() {
    ++g_canvasLifeVersion;  // a canvas above others makes them non-roots, enabled or not
    Apply();
}
void Canvas::OnEnable() { ++g_canvasLifeVersion; }
void Canvas::OnDisable() { ++g_canvasLifeVersion; }
void Canvas::OnDestroy() { ++g_canvasLifeVersion; }
std::uint64_t Canvas::LifeVersion() { return g_canvasLifeVersion; }

void Canvas::SetScreenSize(Vec2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) return;  // a minimised window keeps the last layout
    screenSize_ = pixels;
    Apply();
}

void Canvas::Apply() {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) {
        scaleFactor_ = 1;
        return;
    }
    // Blend in log space so that a window twice as wide and half as high keeps scale 1 at 0.5.
    float logW = std::log2(screenSize_.x / referenceResolution.x);
    float logH = std::log2(screenSize_.y / referenceResolution.y);
    float t = Mathf::Clamp01(matchWidthOrHeight);
    scaleFactor_ = std::pow(2.0f, logW + (logH - logW) * t);
}

Vec2 Canvas::size() const { return screenSize_ / scaleFactor_; }

GroupState GroupStateOf(const GameObject& object) {
    GroupState s;
    for (const GameObject* o = &object; o; o = o->parent()) {
        auto* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        s.alpha *= Mathf::Clamp01(g->alpha);
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        if (g->ignoreParentGroups) break;
    }
    return s;
}

}  // namespace engine
