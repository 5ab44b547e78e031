// Blinking image.
#include "effects/blink_image.h"

#include "platform/ui/image.h"

void BlinkImage::OnEnable() { StartCoroutine(Blink()); }

engine::Routine BlinkImage::Blink() {
    // Never ends by itself; deactivating the object stops it.
    for (;;) {
        if (flashingText) flashingText->SetEnabled(true);
        // Read anew at each wait, so a changed speed applies from the next half.
        co_await engine::WaitSeconds(speed);
        if (flashingText) flashingText->SetEnabled(false);
        co_await engine::WaitSeconds(speed);
    }
}
