// SpeedBlur: follow the motion-blur switch, fade, flicker, fit the view.
#include "effects/speed_blur.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

#include <algorithm>
#include <cmath>

using namespace engine;

void SpeedBlur::Start() {
    if (!motionBlur) motionBlur = gameObject()->GetComponent<MotionBlur>();
}

void SpeedBlur::LateUpdate() {
    if (!overlay) return;
    const bool on = motionBlur && motionBlur->enabled() && motionBlur->gameObject()->activeInHierarchy();
    const float target = on ? Mathf::Clamp01(motionBlur->blurAmount) : 0.0f;
    // Real time: the streaks come and go at the same pace in slow motion.
    const float step = fadeSeconds > 0 ? Time::unscaledDeltaTime / fadeSeconds : 1.0f;
    strength = strength < target ? std::min(target, strength + step) : std::max(target, strength - step);
    const bool shown = strength > 0.01f;
    if (overlay->enabled() != shown) overlay->SetEnabled(shown);
    if (!shown) return;
    overlay->color = {1, 1, 1, strength};
    // A square big enough to cover the view, turned any way, on a screen up to
    // twice as wide as high.
    float fov = 60;
    if (auto* lens = gameObject()->GetComponent<Camera>()) fov = lens->fieldOfView;
    const float high = 2 * distance * std::tan(fov * 0.5f * Mathf::Deg2Rad) * 1.15f;
    Transform& t = overlay->transform();
    t.SetLocalPosition({0, 0, distance});
    t.SetLocalScale({high * 2, high * 2, 1});
    // A new turn of the streaks every frame makes them rush.
    flicker_ ^= flicker_ << 13;
    flicker_ ^= flicker_ >> 17;
    flicker_ ^= flicker_ << 5;
    t.SetLocalEulerAngles({0, 0, float(flicker_ % 360)});
}
