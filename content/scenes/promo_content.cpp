// The promoted games and the objects that carry them.
#include "content/scenes/promo_content.h"

#include "content/scenes/ui_palette.h"
#include "menus/screens/widgets.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/runtime/log.h"
#include "services/promo/cross_promotion.h"
#include "services/promo/promo_controller.h"
#include "services/promo/promo_data_controller.h"

namespace scenes {

// Turns the promoted games data into objects. LoadPromotedGames reads it once, the builders below
// copy parts of it into a catalogue, a store and a list of picture names, and HouseAdvertPopup
// separately gives a prefab for the popup that shows an advert.
std::string PromotedGamesFile() { return std::string(GAME_CONTENT_DIR) + "/data/promoted_games.json"; }

content::PromotedGames LoadPromotedGames(const std::string& path) {
    content::PromotedGames games;
    std::string error;
    if (!content::ReadPromotedGames(path, games, error)) {
        engine::Log::Error("promoted games: " + error + "; no house adverts in this run");
        // Returns a new empty value rather than `games`, so nothing from a partly read file gets
        // through.
        return {};
    }
    return games;
}

std::vector<std::string> PromoSpriteList(const content::PromotedGames& games) {
    std::vector<std::string> out;
    // Ids count from 1 while the list counts from 0: three links give promo/link_1 to promo/link_3
    // at entries 0 to 2. Only the number of links matters here, not what they hold.
    for (size_t id = 1; id <= games.links.size(); ++id) out.push_back("promo/link_" + std::to_string(id));
    return out;
}

std::unique_ptr<engine::GameObject> BuildPromoCatalogue(const content::PromotedGames& games) {
    auto object = std::make_unique<engine::GameObject>("PromoController");
    object->AddComponent<PromoController>()->adsList = games.catalogue;
    return object;
}

std::unique_ptr<engine::GameObject> BuildPromotionStore(const content::PromotedGames& games) {
    auto object = std::make_unique<engine::GameObject>("PromoDataController");
    auto* store = object->AddComponent<PromoDataController>();
    // The defaults hang below the store as a child, so the pointer kept here refers to an object
    // in the store's own tree.
    store->defaultPlayerDataObject = object->AddChild(content::BuildPromoDefaultsObject(games));
    return object;
}

engine::Prefab HouseAdvertPopup() {
    // Captures nothing, so each call builds a separate popup with its own widgets.
    return [] {
        using namespace menu_widgets;
        auto root = std::make_unique<engine::GameObject>("CrossPromotion");
        auto* canvas = root->AddComponent<engine::Canvas>();
        canvas->sortingOrder = kHouseAdvertSortingOrder;
        root->AddComponent<engine::RectTransform>();
        auto* popup = root->AddComponent<CrossPromotion>();

        engine::GameObject* dim = Panel(root.get(), "Dim", true);
        dim->GetComponent<engine::Image>()->sprite = "ui/popup_dim";
        Picture(dim, "Box", "ui/popup_box", {0, 0}, {860, 520});
        Label(dim, "Heading", "YOU MAY ALSO LIKE", {0, 210}, {760, 50}, 30);
        // The popup keeps pointers to the widgets that change with the advert. Both pictures start
        // as the plain house advert and the three texts start empty.
        popup->myIconImage = Picture(dim, "Icon", "ui/house_ad", {-270, 40}, {220, 220});
        popup->rectangleImage = Picture(dim, "Banner", "ui/house_ad", {110, 100}, {480, 110});
        popup->gameName = Label(dim, "Name", "", {110, 10}, {480, 50}, 34);
        popup->punchLine = Label(dim, "PunchLine", "", {110, -45}, {480, 60}, 22);
        popup->rating = Label(dim, "Rating", "", {110, -95}, {480, 40}, 24);
        // The raw `popup` pointer is held by a button in the popup's own tree, so the tree must be
        // destroyed as a whole.
        MakeButton(dim, "Install", "INSTALL", {120, -190}, [popup] { popup->OnInstallClick(); }, {300, 80});
        MakeButton(dim, "Close", "CLOSE", {-220, -190}, [popup] { popup->OnClose(); }, {220, 80});
        // Colours only what already exists below the root, so it has to follow the last widget.
        DressTree(*root);
        // The game's pictures are chosen when the popup opens.
        root->AddComponent<PictureColours>();
        return root;
    };
}

}  // namespace scenes
