// Countdown flash: lit on, faded out.
#include "run/countdown_flash.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "platform/ui/image.h"

#include <algorithm>

// Enabling refills the timer and lights the image; each frame then drains it and scales the alpha
// to match.
void CountdownFlash::OnEnable() {
    if (!image) image = gameObject()->GetComponent<engine::Image>();
    left_ = fadeSeconds;
    if (image) image->color.a = peakAlpha;
}

void CountdownFlash::Update() {
    if (!image || left_ <= 0) return;
    left_ = std::max(0.0f, left_ - engine::Time::unscaledDeltaTime);
    // With the defaults, 0.07 s left gives 0.45 * 0.07 / 0.35 = 0.09.
    image->color.a = fadeSeconds > 0 ? peakAlpha * left_ / fadeSeconds : 0;
}
