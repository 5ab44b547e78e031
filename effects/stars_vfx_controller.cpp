// Results screen star reveal.
#include "effects/stars_vfx_controller.h"

#include "core/m_constants.h"
#include "run/game_over_menu_manager.h"
#include "run/stars_check_point.h"

#include <algorithm>

void StarsVfxController::OnEnable() {
    const int n = static_cast<int>(starFx01Effects.size());
    // The first effect keeps whatever state the author left it in.
    for (int i = 1; i < n; ++i)
        if (starFx01Effects[i]) starFx01Effects[i]->SetActive(false);
    // Capped at the length of the list, so Reveal can index it without a bounds check: 5 stars
    // with 3 effects gives 3.
    starsCounter = std::min(StarsCheckPoint::starsCounter, n);
    if (!MConstants::isPlayerWin) {
        // A lost run has no reveal to wait for, so the hand-over comes at once.
        ShowAdsNow();
        return;
    }
    StartCoroutine(Reveal());
}

engine::Routine StarsVfxController::Reveal() {
    if (starsCounter == 1) {
        // A single star lights the middle effect.
        if (starFx01Effects.size() > 1 && starFx01Effects[1]) starFx01Effects[1]->SetActive(true);
        co_await engine::WaitSeconds(0.5f);
    } else {
        for (int i = 0; i < starsCounter; ++i) {
            if (starFx01Effects[i]) starFx01Effects[i]->SetActive(true);
            co_await engine::WaitSeconds(0.5f);
        }
        // One more pause after the last star: 3 stars hand over after 3 * 0.5 + 0.5 = 2 s, none
        // after 0.5 s.
        co_await engine::WaitSeconds(0.5f);
    }
    ShowAdsNow();
    co_await engine::NextFrame();
}

void StarsVfxController::ShowAdsNow() {
    if (GameOverMenuManager::instance) GameOverMenuManager::instance->ShowAdsNow();
}
