// The promotion in the game's own menu scene: the small promotion buttons on
// mode selection (a game's icon) and in more games (a game's wide picture)
// open the game's store page; the link in the exit question shows a game the
// player has not opened yet, opens it, remembers it in the promotion file,
// and goes away once every game has been opened.
#include "game_fixture.h"

#include "services/promo/app_store_address.h"
#include "services/promo/promo_button.h"
#include "services/promo/promo_click_controller.h"
#include "services/promo/promo_codec.h"
#include "services/promo/promo_controller.h"
#include "services/promo/promo_data_controller.h"

#include <algorithm>

using namespace scenes_test;

namespace {

class PromotionTest : public GameTest {
protected:
    const AdsList* GameWithBundle(const std::string& bundle) {
        const auto& games = PromoController::instance->adsList;
        auto it = std::find_if(games.begin(), games.end(), [&](const AdsList& g) { return g.BundleId == bundle; });
        return it == games.end() ? nullptr : &*it;
    }
    std::string StorePage(const std::string& bundle) {
        return AppStoreDetailsAddress(PromoController::instance->storeDetailsAddress, bundle);
    }
    // The promotion file as it is on disk now.
    PromoDataSrialized SavedPromotions() {
        PromoDataSrialized saved;
        std::string error;
        EXPECT_TRUE(DecodePromo(TempFolder::ReadBytes(dir.File("Promodata.Gd")), saved, error)) << error;
        return saved;
    }
    void OpenExitQuestion() {
        Tap(menu.main.exit);
        engine->RunSeconds(0.6f);
        ASSERT_TRUE(PopupShown(SubMenuNames::EXIT_MENU));
    }
};

TEST_F(PromotionTest, PromotionButtonsShowAGameAndOpenItsStorePage) {
    BootIntoMenus();
    ASSERT_NE(PromoController::instance, nullptr);
    // Mode selection: a game's square icon in the corner.
    Tap(menu.main.play);
    engine->RunFrames(1);
    Tap(menu.garage.play);
    engine->RunFrames(2);
    PromoButton* icon = menu.modes.promo;
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->gameObject()->activeInHierarchy());
    const AdsList* shown = GameWithBundle(icon->bundleID);
    ASSERT_NE(shown, nullptr) << "the button shows no promoted game";
    EXPECT_EQ(icon->myIconImage->sprite, shown->Icon);
    Tap(icon->button);
    engine->RunFrames(1);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), StorePage(shown->BundleId));
    // 2 s later it shows a game again (any of them), ready for the next tap.
    engine->RunSeconds(2.1f);
    ASSERT_NE(GameWithBundle(icon->bundleID), nullptr);
    EXPECT_EQ(icon->myIconImage->sprite, GameWithBundle(icon->bundleID)->Icon);

    // More games: a game's wide picture, only from the games that have one.
    Tap(menu.modes.back);
    engine->RunFrames(2);
    Tap(menu.garage.back);
    engine->RunFrames(2);
    ASSERT_EQ(Nav().currentMenuName, MenuNames::MAIN_MENU);
    Tap(menu.main.moreGames);
    engine->RunSeconds(0.6f);
    ASSERT_TRUE(PopupShown(SubMenuNames::MoreGames));
    PromoButton* wide = menu.moreGames.promoButton;
    ASSERT_NE(wide, nullptr);
    const AdsList* wideGame = GameWithBundle(wide->bundleID);
    ASSERT_NE(wideGame, nullptr);
    EXPECT_FALSE(wideGame->RectangleIcon.empty());
    EXPECT_EQ(wide->myIconImage->sprite, wideGame->RectangleIcon);
    const size_t before = opened.size();
    Tap(wide->button);
    engine->RunFrames(1);
    ASSERT_EQ(opened.size(), before + 1);
    EXPECT_EQ(opened.back(), StorePage(wideGame->BundleId));
}

TEST_F(PromotionTest, TheExitQuestionLinksEachGameUntilItIsOpened) {
    BootIntoMenus();
    ASSERT_NE(PromoDataController::Instance, nullptr);
    const size_t games = PromoDataController::Instance->playerData->PromoListList.size();
    ASSERT_GE(games, 2u);

    std::vector<int> openedIds;
    for (size_t game = 0; game < games; ++game) {
        OpenExitQuestion();
        PromoClickController* link = menu.exitMenu.promoLink;
        ASSERT_NE(link, nullptr);
        // With 4 draws per game the last unopened one is found unless every
        // draw misses it; the seeded generator makes this run repeatable.
        ASSERT_TRUE(link->promoImage->gameObject()->activeInHierarchy()) << "after " << game << " games opened";
        EXPECT_EQ(std::count(openedIds.begin(), openedIds.end(), link->promo.Id), 0) << "an opened game came back";
        EXPECT_EQ(link->promoImage->sprite, Nav().promoSpriteList.at(static_cast<size_t>(link->promo.Id - 1)));
        const PromoDataSerializeableScript picked = link->promo;
        Tap(link->promoImage->gameObject()->GetComponent<engine::Button>());
        engine->RunFrames(1);
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back(), picked.gameLink);
        openedIds.push_back(picked.Id);
        // Remembered in the promotion file at once.
        for (const PromoDataSerializeableScript& entry : SavedPromotions().PromoListList)
            if (entry.Id == picked.Id) EXPECT_TRUE(entry.isPromoClicked) << entry.Id;
        Tap(menu.exitMenu.cancel);
        engine->RunSeconds(0.6f);
    }
    // Every game opened: the exit question has no link any more.
    OpenExitQuestion();
    EXPECT_FALSE(menu.exitMenu.promoLink->promoImage->gameObject()->activeInHierarchy());
}

}  // namespace
