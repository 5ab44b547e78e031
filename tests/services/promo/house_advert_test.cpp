// House adverts: the store details address, the popup's pick and buttons, the
// promotion button's rectangle rule.
#include "platform/io/device/open_address.h"
#include "platform/runtime/runtime.h"
#include "services/promo/cross_promotion.h"
#include "services/promo/promo_button.h"
#include "services/promo/promo_controller.h"

#include <gtest/gtest.h>

namespace {

// The first test checks how a store address is put together from a base address and an id. The
// others build a two-game catalogue in a scene, add a popup or a button that picks a game from it,
// and press it. A replacement open-address handler records what would have been opened, so nothing
// leaves the process. The catalogue must be in the scene before the popup or button, because they
// pick from it as they start.
TEST(AppStoreAddressTest, DetailsPageUsesKeyIdAndEncodesTheId) {
    EXPECT_EQ(AppStoreDetailsAddress("https://store.example/details", "com.maker.game"),
              "https://store.example/details?id=com.maker.game");
    // The base already has a query, so the id is joined with "&" and not "?". The "&" inside the
    // id becomes %26, as otherwise it would start a new parameter.
    EXPECT_EQ(AppStoreDetailsAddress("https://store.example/details?hl=en", "a b&c"),
              "https://store.example/details?hl=en&id=a%20b%26c");
}

// Only the second game has a wide picture, which makes the rectangle button's pick predictable.
// The handler captures this fixture, so the destructor has to put the previous one back.
class HouseAdvertTest : public ::testing::Test {
protected:
    HouseAdvertTest() {
        previous = engine::SetOpenUrlHandler([this](const std::string& a) {
            opened.push_back(a);
            return true;
        });
        engine::Random::InitState(7);
        auto o = std::make_unique<engine::GameObject>("Catalogue");
        catalogue = o->AddComponent<PromoController>();
        catalogue->storeDetailsAddress = "https://store.example/details";
        catalogue->adsList = {{"Ramp Kings", "icon_a", "", "com.maker.a", "Jump!", "4.5"},
                              {"Sky Road", "icon_b", "wide_b", "com.maker.b", "Fly!", "4.7"}};
        engine.activeScene().Add(std::move(o));
    }
    ~HouseAdvertTest() override { engine::SetOpenUrlHandler(std::move(previous)); }

    engine::Engine engine;
    PromoController* catalogue = nullptr;
    std::vector<std::string> opened;
    engine::OpenUrlHandler previous;
};

TEST_F(HouseAdvertTest, PopupShowsACatalogueGameAndInstallOpensItsStorePageThenCloses) {
    auto* popup = engine.activeScene().CreateObject("Popup")->AddComponent<CrossPromotion>();
    // The index is checked first because the next line uses it to read the catalogue.
    ASSERT_GE(popup->randomIndex, 0);
    ASSERT_LT(popup->randomIndex, 2);
    EXPECT_EQ(popup->bundleID, catalogue->adsList[popup->randomIndex].BundleId);
    popup->OnInstallClick();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://store.example/details?id=" + popup->bundleID);
    // The popup is looked for only after a frame has run, so its removal need not be immediate.
    engine.RunFrames(1);
    EXPECT_EQ(engine::FindObjectOfType<CrossPromotion>(), nullptr);
}

TEST_F(HouseAdvertTest, RectangleButtonPicksOnlyGamesWithAWidePictureAndChangesTwoSecondsAfterAPress) {
    auto o = std::make_unique<engine::GameObject>("PromoButton");
    auto* button = o->AddComponent<PromoButton>();
    // Set before the object joins the scene, so that the first pick already follows the rectangle
    // rule.
    button->RectangleIcon = true;
    engine.activeScene().Add(std::move(o));
    EXPECT_EQ(button->bundleID, "com.maker.b");
    button->OnButtonClick();
    button->OnButtonClick();
    EXPECT_EQ(opened.size(), 2u) << "two presses within 2 s open the same game twice";
    // Only one game qualifies, so a new pick would give the same id. Clearing it makes the moment
    // of the next pick visible: still empty at 1.9 s, filled again by 2.1 s.
    button->bundleID.clear();
    engine.RunSeconds(1.9f);
    EXPECT_TRUE(button->bundleID.empty());
    engine.RunSeconds(0.2f);
    EXPECT_EQ(button->bundleID, "com.maker.b");
}

// With the only wide picture removed no game qualifies. The index is then -1 and the id stays
// empty, so the index must not be used on the list unchecked.
TEST_F(HouseAdvertTest, RectangleButtonKeepsItsPictureWhenNoGameHasOne) {
    catalogue->adsList[1].RectangleIcon.clear();
    auto o = std::make_unique<engine::GameObject>("PromoButton");
    auto* button = o->AddComponent<PromoButton>();
    button->RectangleIcon = true;
    engine.activeScene().Add(std::move(o));
    EXPECT_EQ(button->randomIndex, -1);
    EXPECT_TRUE(button->bundleID.empty());
}

}  // namespace
