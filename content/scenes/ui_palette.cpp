// Picture names and the colours they stand for.
#include "content/scenes/ui_palette.h"

#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace scenes {

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

constexpr engine::Color kOwnColours{1, 1, 1, 1};

}  // namespace

std::optional<engine::Color> PictureColour(const std::string& sprite) {
    static const std::unordered_map<std::string, engine::Color> named = {
        {"ui/button", palette::kButton},
        {"ui/bar", {0.22f, 0.85f, 0.38f, 1}},
        // The menus over the showroom let it show through; the garage is all showroom.
        {"ui/MainMenu", {0.03f, 0.06f, 0.16f, 0.45f}},
        {"ui/VehicleMenu", {0, 0, 0, 0}},
        {"ui/ModeSelection", palette::kPanel},
        {"ui/EnvironmentSelection", palette::kPanel},
        {"ui/LevelSelection", palette::kPanel},
        {"ui/Loading", {0.03f, 0.05f, 0.12f, 1}},
        {"ui/popup_dim", {0, 0, 0, 0.62f}},
        {"ui/popup_box", kOwnColours},
        {"ui/house_ad", {0.24f, 0.30f, 0.52f, 1}},
        {"ui/lock", kOwnColours},
        {"ui/padlock", kOwnColours},
        {"ui/video", kOwnColours},
        {"ui/coin", kOwnColours},
        {"ui/cash", kOwnColours},
        // Locks cover their button whole, caption and all.
        {"ui/mode_lock", {0.20f, 0.21f, 0.27f, 1}},
        {"ui/environment_lock", {0.20f, 0.21f, 0.27f, 1}},
        {"ui/fully_upgraded", {0.20f, 0.65f, 0.30f, 1}},
        {"ui/level_current", {0.18f, 0.72f, 0.96f, 1}},
        {"ui/level_lock", {0.30f, 0.31f, 0.36f, 1}},
        {"ui/level_video_lock", {0.56f, 0.30f, 0.86f, 1}},
        {"ui/star_earned", kOwnColours},
        {"ui/star_empty", kOwnColours},
        {"ui/toggle_back", {0.24f, 0.30f, 0.46f, 1}},
        {"ui/toggle_check", kOwnColours},
        {"ui/ad_overlay", {0.02f, 0.02f, 0.03f, 1}},
        {"ui/splash", {0.04f, 0.07f, 0.16f, 1}},
    };
    if (auto it = named.find(sprite); it != named.end()) return it->second;
    if (sprite.rfind("ui/control_", 0) == 0)
        return EndsWith(sprite, "_selected") ? engine::Color{0.18f, 0.72f, 0.96f, 1}
                                             : engine::Color{0.28f, 0.33f, 0.50f, 1};
    if (sprite.rfind("promo/", 0) == 0) return kOwnColours;
    // Any other full-screen panel ("ui/" + its name) is a dark backdrop.
    if (sprite.rfind("ui/", 0) == 0) return palette::kPanel;
    return std::nullopt;
}

namespace {

void DressImage(engine::Image& image) {
    if (auto colour = PictureColour(image.sprite)) image.color = *colour;
    // The preview after one more upgrade sits behind the current value, paler.
    if (EndsWith(image.gameObject()->name, "Preview")) image.color = {0.22f, 0.85f, 0.38f, 0.35f};
}

// The sign a lock cover carries above its caption: a padlock, or the video
// badge on a level that a video unlocks. Square, in the cover's top part,
// and it never takes the cover's taps.
void AddLockSign(engine::Image& cover) {
    const std::string sign = cover.sprite == "ui/level_video_lock" ? "ui/video" : "ui/padlock";
    if (cover.gameObject()->FindChild("LockSign")) return;
    auto* rect = cover.gameObject()->GetComponent<engine::RectTransform>();
    const float height = rect && rect->sizeDelta.y > 0 ? rect->sizeDelta.y : 180;
    const float side = std::min(64.0f, height * 0.26f);
    engine::GameObject* object = cover.gameObject()->CreateChild("LockSign");
    auto* signRect = object->AddComponent<engine::RectTransform>();
    signRect->AnchorAt({0.5f, 1});
    signRect->anchoredPosition = {0, -height * 0.06f};
    signRect->sizeDelta = {side, side};
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = sign;
    image->raycastTarget = false;
}

bool CoversWithLock(const std::string& sprite) {
    return sprite == "ui/mode_lock" || sprite == "ui/environment_lock" || sprite == "ui/level_lock" ||
           sprite == "ui/level_video_lock";
}

}  // namespace

void DressTree(engine::GameObject& root) {
    for (engine::Image* image : root.GetComponentsInChildren<engine::Image>(true))
        if (CoversWithLock(image->sprite)) AddLockSign(*image);
    for (engine::Image* image : root.GetComponentsInChildren<engine::Image>(true)) DressImage(*image);
    for (engine::Text* text : root.GetComponentsInChildren<engine::Text>(true))
        text->color = text->gameObject()->name == "Gold" ? palette::kGold : palette::kText;
}

void PictureColours::Start() {
    // Screens may have swapped pictures between the build and this first frame.
    for (engine::Image* image : gameObject()->GetComponentsInChildren<engine::Image>(true)) {
        DressImage(*image);
        images_.push_back({image, image->sprite});
    }
}

void PictureColours::LateUpdate() {
    for (Tracked& t : images_) {
        engine::Image* image = t.image.get();
        if (!image || image->sprite == t.sprite) continue;
        t.sprite = image->sprite;
        DressImage(*image);
    }
}

}  // namespace scenes
