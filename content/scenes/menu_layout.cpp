// Layout adjustments of the menu screens, screen by screen.
#include "content/scenes/menu_layout.h"

#include "content/scenes/ui_palette.h"
#include "menus/environment_lock_controller.h"
#include "menus/level_ui_controller.h"
#include "menus/screens/menu_scene.h"
#include "menus/screens/widgets.h"
#include "platform/ui/rect_transform.h"

#include <string>

namespace scenes {

namespace {

engine::RectTransform* RectOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

void Place(engine::GameObject* object, engine::Vec2 position) {
    if (auto* rect = RectOf(object)) rect->anchoredPosition = position;
}

void Place(engine::GameObject* object, engine::Vec2 position, engine::Vec2 size) {
    if (auto* rect = RectOf(object)) {
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
    }
}

// A caption in front of a balance, so "500" reads as the player's gold.
void Caption(engine::Text* value, const std::string& caption, engine::Color colour) {
    engine::RectTransform* rect = RectOf(value->gameObject());
    engine::GameObject* parent = value->gameObject()->parent();
    const engine::Vec2 at = rect->anchoredPosition - engine::Vec2{rect->sizeDelta.x / 2 + 40, 0};
    engine::Text* label =
        menu_widgets::Label(parent, value->gameObject()->name + "Caption", caption, at, {100, 40}, 22);
    label->color = colour;
    value->color = colour;
}

void LayOutMainMenu(MainMenuScreen& s) {
    // The two social buttons sit clear of the screen's corner, wide enough for their captions.
    Place(s.facebook->gameObject(), {-560, 300}, {100, 70});
    Place(s.youtube->gameObject(), {-420, 300}, {160, 70});
    Caption(s.gold, "GOLD", palette::kGold);
    // The house-advert icon says what it is, and hides with it.
    engine::Text* promo = menu_widgets::Label(s.promo->gameObject(), "PromoCaption", "TRY THIS GAME", {0, -105},
                                              {220, 30}, 20);
    promo->color = palette::kText;
}

void LayOutGarage(GarageScreen& s) {
    // The statistic rows go up, above the browse arrows beside the vehicle.
    const char* rows[] = {"SPEED", "ACCELERATION", "CONTROL", "NITRO"};
    for (int i = 0; i < 4; ++i) {
        const float y = 250 - 36.0f * i;
        const std::string name = rows[i];
        Place(s.root->FindChild(name + "Label"), {-545, y}, {190, 30});
        Place(s.root->FindChild(name + "Preview"), {-300, y});
        Place(s.root->FindChild(name), {-300, y});
    }
    Caption(s.gold, "GOLD", palette::kGold);
    if (s.cash) Caption(s.cash, "CASH", {0.55f, 1.0f, 0.55f, 1});
    if (s.upgradePrice) s.upgradePrice->color = {0.55f, 1.0f, 0.55f, 1};
    if (s.buyPrice) s.buyPrice->color = palette::kGold;
}

// The level buttons are placed along the scroll content from its left end,
// where the scroll view starts showing it.
void LayOutLevels(LevelSelectionScreen& s) {
    engine::RectTransform* content = s.scroll ? s.scroll->content : nullptr;
    if (!content) return;
    constexpr float kMargin = 40, kPitch = 220, kSlot = 200;
    const float width = kMargin * 2 + kPitch * static_cast<float>(s.levels.size());
    content->sizeDelta.x = width;
    for (size_t i = 0; i < s.levels.size(); ++i) {
        engine::RectTransform* slot = RectOf(s.levels[i]->gameObject());
        slot->anchoredPosition.x = kMargin + kPitch * static_cast<float>(i) + kSlot / 2 - width / 2;
    }
}

// A locked environment shows its price on the lock; an open one needs none.
void LayOutEnvironments(EnvironmentSelectionScreen& s) {
    for (EnvironmentLockController* e : s.environments)
        if (e->priceText && e->lockOverLay) {
            e->priceText->gameObject()->SetParent(e->lockOverLay, false);
            e->priceText->color = palette::kGold;
        }
}

}  // namespace

void LayOutMenus(MenuScene& menu) {
    LayOutMainMenu(menu.main);
    LayOutGarage(menu.garage);
    LayOutLevels(menu.levels);
    LayOutEnvironments(menu.environments);
    if (menu.loading.nativeAdPlaceholder) {
        engine::Text* sponsored =
            menu_widgets::Label(menu.loading.nativeAdPlaceholder, "Caption", "SPONSORED", {0, 0}, {400, 60}, 30);
        sponsored->color = palette::kText;
    }
    for (engine::Text* gold : {menu.environments.gold, menu.levels.gold})
        if (gold) Caption(gold, "GOLD", palette::kGold);
}

}  // namespace scenes
