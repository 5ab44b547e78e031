// The menus' promotion link: it shows an unopened promoted game, opening it
// marks every entry of that game as clicked in the promotion file, and once
// every game was opened the link hides itself.
#include "platform/io/device/open_address.h"
#include "platform/io/persistent_data.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/image.h"
#include "services/promo/promo_click_controller.h"
#include "services/promo/promo_codec.h"
#include "services/promo/promo_data_controller.h"
#include "tests/platform/io/temp_folder.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The fixture puts a promotion store in a scene, with its file in a temporary folder, and records
// opened addresses instead of opening them. Tests write the game list straight into the store's
// memory with SetGames, then call MakeLink, which picks a game when the link is switched on; the
// list therefore has to be set first. PromoteGame carries a click from the link to the store and
// on to the file, after which the link picks again or hides its picture.
class PromoLinkTest : public ::testing::Test {
protected:
    PromoLinkTest() {
        engine::SetPersistentDataPath(dir.path());
        previous = engine::SetOpenUrlHandler([this](const std::string& a) {
            opened.push_back(a);
            return true;
        });
        engine::Random::InitState(11);
        auto o = std::make_unique<engine::GameObject>("PromoDataController");
        store = o->AddComponent<PromoDataController>();
        engine::Instantiate(std::move(o));
    }
    ~PromoLinkTest() override {
        // The recording handler captures this fixture and must not outlive it.
        engine::SetOpenUrlHandler(std::move(previous));
        engine::SetPersistentDataPath("");
    }

    void SetGames(std::vector<PromoDataSerializeableScript> games) { store->playerData->PromoListList = std::move(games); }

    // The link with its picture as a child, switched on like a menu does.
    PromoClickController* MakeLink() {
        auto o = std::make_unique<engine::GameObject>("PromoLink");
        // Kept inactive while it is put together, so that nothing is picked before the sprite list
        // and the picture are set. Switching it on below triggers the first pick.
        o->SetActive(false);
        auto* link = o->AddComponent<PromoClickController>();
        link->promoSpriteList = {"promo_1", "promo_2", "promo_3"};
        link->promoImage = o->CreateChild("Picture")->AddComponent<engine::Image>();
        engine::GameObject* attached = engine::Instantiate(std::move(o));
        attached->SetActive(true);
        return link;
    }
    // Looks at the picture's own switch, not its parents', because the link hides the picture and
    // not its own object.
    bool PictureShown(PromoClickController* link) { return link->promoImage->gameObject()->activeSelf(); }

    TempFolder dir;
    engine::Engine engine;
    PromoDataController* store = nullptr;
    std::vector<std::string> opened;
    engine::OpenUrlHandler previous;
};

// Game 1 is already opened, so the pick must be game 2, which has two entries with different
// addresses.
TEST_F(PromoLinkTest, ShowsAnUnopenedGameAndOpeningItMarksEveryEntryOfThatGame) {
    SetGames({{1, "https://example.com/one", true}, {2, "https://example.com/two", false},
              {2, "https://example.com/two-again", false}});
    PromoClickController* link = MakeLink();
    ASSERT_TRUE(link->hasPromo);
    EXPECT_EQ(link->promo.Id, 2);
    EXPECT_TRUE(PictureShown(link));
    EXPECT_EQ(link->promoImage->sprite, "promo_2");

    link->PromoteGame();
    ASSERT_EQ(opened.size(), 1u);
    // Either entry of game 2 may have been picked. This is a prefix test, and "two-again" also
    // starts with "two", so both addresses pass.
    EXPECT_EQ(opened[0].rfind("https://example.com/two", 0), 0u);
    for (const auto& e : store->playerData->PromoListList) EXPECT_TRUE(e.isPromoClicked) << e.gameLink;

    // The clicks reached the file.
    PromoDataSrialized saved;
    std::string error;
    ASSERT_TRUE(DecodePromo(TempFolder::ReadBytes(dir.File("Promodata.Gd")), saved, error)) << error;
    // Comparing the whole data also shows that the entries kept their ids, addresses and order.
    EXPECT_EQ(saved, *store->playerData);
    // Nothing left to promote: the link hid itself.
    EXPECT_FALSE(link->hasPromo);
    EXPECT_FALSE(PictureShown(link));
}

TEST_F(PromoLinkTest, HiddenWhenEveryGameWasOpenedOrThereIsNone) {
    SetGames({{1, "a", true}, {2, "b", true}, {3, "c", true}});
    PromoClickController* link = MakeLink();
    EXPECT_FALSE(link->hasPromo);
    EXPECT_FALSE(PictureShown(link));
    link->PromoteGame();  // a hidden link opens nothing
    EXPECT_TRUE(opened.empty());

    // The same result is expected from an empty list as from a list with every game opened, so the
    // pick must cope with having no entries at all.
    SetGames({});
    PromoClickController* empty = MakeLink();
    EXPECT_FALSE(empty->hasPromo);
    EXPECT_FALSE(PictureShown(empty));
}

// Nothing is opened here, so all three games stay available and each switch off and on makes a new
// pick. With even picks, 40 rounds would miss one of the games less than once in a million runs,
// and the fixed seed makes the outcome repeatable.
TEST_F(PromoLinkTest, PicksAnotherUnopenedGameEachTimeItIsShownAgain) {
    SetGames({{1, "a", false}, {2, "b", false}, {3, "c", false}});
    PromoClickController* link = MakeLink();
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        link->gameObject()->SetActive(false);
        link->gameObject()->SetActive(true);
        ASSERT_TRUE(link->hasPromo);
        seen.insert(link->promo.Id);
        // The sprite follows the game's id: game 3 shows "promo_3", the third in the list.
        EXPECT_EQ(link->promoImage->sprite, "promo_" + std::to_string(link->promo.Id));
    }
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
