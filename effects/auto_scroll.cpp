// Auto-scrolling strip.
#include "effects/auto_scroll.h"

#include "platform/runtime/time.h"
#include "platform/ui/scrollbar.h"

void AutoScroll::OnEnable() {
    if (!horzontalbar) return;
    horzontalbar->SetValue(1);
    StartCoroutine(Scroll());
}

void AutoScroll::OnDisable() {
    if (horzontalbar) horzontalbar->SetValue(1);
}

engine::Routine AutoScroll::Scroll() {
    while (horzontalbar && horzontalbar->value() > 0) {
        // Four times the current frame's length, so the pace follows the frame rate.
        co_await engine::WaitSeconds(4 * engine::Time::deltaTime);
        horzontalbar->SetValue(horzontalbar->value() - 0.1f);
    }
}
