// Blinking text label.
#include "effects/blink_text.h"

#include "platform/ui/text.h"

namespace {
// Shown and hidden times are equal, so one full blink takes 0.6 s.
constexpr float kHalfPeriod = 0.3f;  // seconds
}

void BlinkText::OnEnable() { StartCoroutine(Blink()); }

engine::Routine BlinkText::Blink() {
    for (;;) {
        // Tested at every step; without a label only the waits run.
        if (flashingText) flashingText->SetEnabled(true);
        co_await engine::WaitSeconds(kHalfPeriod);
        if (flashingText) flashingText->SetEnabled(false);
        co_await engine::WaitSeconds(kHalfPeriod);
    }
}
