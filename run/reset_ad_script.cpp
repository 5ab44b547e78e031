// Revive countdown panel.
#include "run/reset_ad_script.h"

#include "platform/runtime/game_object.h"
#include "platform/ui/text.h"
#include "services/ads/ads_manager.h"

#include <string>

void ResetAdScript::OnEnable() {
    // Set before the routine starts, because CountDown shows and tests the value on its first
    // pass.
    remainingTime = 4;
    ShowRemaining();
    StartCoroutine(CountDown());
    if (AdsManager::instance) AdsManager::instance->ShowHideNativeAd(true);
}

void ResetAdScript::OnDisable() {
    if (AdsManager::instance) AdsManager::instance->ShowHideNativeAd(false);
}

engine::Routine ResetAdScript::CountDown() {
    for (;;) {
        ShowRemaining();
        // Tested after showing: 4 appears at once, 0 four seconds later, and the panel hides in
        // that same pass. Hiding triggers OnDisable, which takes the advert down.
        if (remainingTime <= 0) {
            gameObject()->SetActive(false);
            co_return;
        }
        co_await engine::WaitRealSeconds(1.0f);
        remainingTime -= 1;
    }
}

void ResetAdScript::ShowRemaining() {
    if (timerText) timerText->text = std::to_string(remainingTime);
}
