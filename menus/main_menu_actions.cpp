// The main menu's actions that lead out of the game or into promotion:
// sharing, rating, the maker's pages, the privacy policy, more games, free
// gold and the house-advert button. Popups are requested first (they show
// 0.5 s later) and the report is sent at the tap.
#include "core/m_constants.h"
#include "menus/main_menu_manager.h"
#include "menus/services_bridge.h"
#include "menus/store_links.h"
#include "platform/io/device/open_address.h"
#include "platform/io/device/share.h"
#include "platform/runtime/random.h"
#include "services/promo/promo_data_controller.h"

void MainMenuManager::shareText() {
    engine::ShareRequest request;
    request.subject = subject;
    request.text = body;
    // On the desktop the text goes to the clipboard, which shows nothing by
    // itself: the notice tells the player it worked and what to do with it.
    ShowNotice(engine::Share(request) ? "SHARE TEXT COPIED - PASTE IT TO SHARE THE GAME"
                                      : "SHARING IS NOT AVAILABLE ON THIS DEVICE");
}

void MainMenuManager::RateUs() {
    engine::OpenURL(MConstants::RATE_US);
    MenuServices::Report("Rate Us");
}

void MainMenuManager::MoreGames(const std::string& URL) { engine::OpenURL(kStoreDetailsPage + URL); }

void MainMenuManager::FB() {
    engine::OpenURL(kMakerSocialPage);
    MenuServices::Report("FB");
}

void MainMenuManager::youtubeSub() {
    engine::OpenURL(kMakerVideoChannel);
    MenuServices::Report("Youtube");
}

void MainMenuManager::PrivacyPolicyGame() {
    showSubMenu(SubMenuNames::PRIVACY_POLICY);
    MenuServices::Report("Privacy Policy");
}

void MainMenuManager::Openmoregames() {
    showSubMenu(SubMenuNames::MoreGames);
    MenuServices::Report("More Games");
}

// There are no leaderboards off the phone; the tap is answered, not ignored.
void MainMenuManager::ShowLeaderBoard() {
    ShowNotice("LEADERBOARDS NEED THE GAME ON A PHONE");
    MenuServices::Report("Leaderboard");
}

void MainMenuManager::ShowNotice(const std::string& text) {
    if (!notice) return;
    if (noticeText) noticeText->text = text;
    notice->SetActive(true);
    // A second notice gets its own full time on screen.
    CancelInvoke(&MainMenuManager::HideNotice);
    Invoke(&MainMenuManager::HideNotice, kNoticeSeconds);
}

void MainMenuManager::HideNotice() {
    if (notice) notice->SetActive(false);
}

void MainMenuManager::AdGold() {
    showSubMenu(SubMenuNames::FREE_GOLD_POPUP);
    MenuServices::Report("FreeGold", {{"position", "MainMenu"}});
}

void MainMenuManager::refreshPromoData() {
    auto hide = [this] {
        if (promoImage) promoImage->gameObject()->SetActive(false);
    };
    if (!PromoDataController::Instance || !PromoDataController::Instance->playerData) {
        hide();
        return;
    }
    const auto& list = PromoDataController::Instance->playerData->PromoListList;
    const int count = static_cast<int>(list.size());
    // Random picks with a bound: a game already opened is skipped, and after
    // 4 x count picks that all hit opened games the button goes away.
    for (int picks = 0; picks < 4 * count; ++picks) {
        const PromoDataSerializeableScript& entry = list[static_cast<size_t>(engine::Random::Range(0, count))];
        promo = entry;
        if (!entry.isPromoClicked) {
            if (promoImage) {
                promoImage->gameObject()->SetActive(true);
                const int picture = entry.Id - 1;
                if (picture >= 0 && picture < static_cast<int>(promoSpriteList.size()))
                    promoImage->sprite = promoSpriteList[static_cast<size_t>(picture)];
            }
            return;
        }
    }
    hide();
}

void MainMenuManager::PromoteGame() {
    // Nothing picked yet (no promotion list, or the button tapped before the
    // first pick): there is no game to open.
    if (!promo || !PromoDataController::Instance || !PromoDataController::Instance->playerData) return;
    const PromoDataSerializeableScript picked = *promo;
    for (PromoDataSerializeableScript& entry : PromoDataController::Instance->playerData->PromoListList)
        if (entry.Id == picked.Id) entry.isPromoClicked = true;
    PromoDataController::Instance->Save();
    engine::OpenURL(picked.gameLink);
    refreshPromoData();
    MenuServices::Report("PromoClicked");
}
