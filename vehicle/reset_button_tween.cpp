// ResetButtonTween: the throb.
#include "vehicle/reset_button_tween.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

#include <cmath>

void ResetButtonTween::Awake() { baseScale_ = transform().localScale(); }

void ResetButtonTween::Update() {
    if (!isPlaying || period <= 0) return;
    elapsed += engine::Time::unscaledDeltaTime;
    // The cosine term runs 0 to 2 and back: with the defaults, s is 1 at 0 s, 1.12 at 0.4 s and 1
    // again at 0.8 s.
    float s = 1 + amplitude * 0.5f * (1 - std::cos(elapsed / period * 2 * engine::Mathf::PI));
    transform().SetLocalScale(baseScale_ * s);
}
