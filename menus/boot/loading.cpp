// Loading panel: which hint shows, and the native advert while it is up.
#include "menus/boot/loading.h"

#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "menus/services_bridge.h"
#include "platform/runtime/random.h"

#include <algorithm>

namespace {

void HideAll(const std::vector<engine::Text*>& labels) {
    for (engine::Text* label : labels)
        if (label) label->gameObject()->SetActive(false);
}

}  // namespace

void Loading::OnEnable() {
    if (hint && MConstants::CurrentGameMode == GAME_MODES::MULTIPLAYER) {
        HideAll(hints);
        hint->SetActive(true);
    } else {
        // A panel without a race hint still shows one of the general hints.
        if (hint) hint->SetActive(false);
        ShowRandomHint();
    }

    MenuAdsService* ads = MenuServices::Ads();
    if (ads && MConstants::ISNATIVE_AD_LOADED) {
        ads->ShowHideNativeAd(true);
        if (CustomNativeAd) CustomNativeAd->SetActive(false);
    } else if (CustomNativeAd && PlayerDataController::Instance) {
        CustomNativeAd->SetActive(true);
    }
}

void Loading::OnDisable() {
    if (MenuAdsService* ads = MenuServices::Ads()) ads->ShowHideNativeAd(false);
}

void Loading::ShowRandomHint() {
    HideAll(hints);
    const int shown = std::min<int>(2, static_cast<int>(hints.size()));
    if (shown == 0) return;
    engine::Text* label = hints[static_cast<size_t>(engine::Random::Range(0, shown))];
    if (label) label->gameObject()->SetActive(true);
}
