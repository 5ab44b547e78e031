// The look of the game's screens. The widgets name their pictures ("ui/button",
// "ui/star_earned"...); until picture files exist each name stands for a
// colour here, so a screen reads the same way it will with pictures: orange
// buttons, dark panels, gold stars, grey locks.
#pragma once

#include "platform/render/color.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/object.h"
#include "platform/ui/image.h"

#include <optional>
#include <string>
#include <vector>

namespace scenes {

// Canvas sorting orders: the menus at the bottom, house adverts over them,
// the network's full-screen advert over everything.
inline constexpr int kMenuSortingOrder = 0;
inline constexpr int kHouseAdvertSortingOrder = 40;
inline constexpr int kAdOverlaySortingOrder = 100;

namespace palette {
inline constexpr engine::Color kButton{0.96f, 0.55f, 0.10f, 1};
inline constexpr engine::Color kPanel{0.05f, 0.09f, 0.20f, 0.92f};
inline constexpr engine::Color kText{1, 1, 1, 1};
inline constexpr engine::Color kGold{1.0f, 0.84f, 0.15f, 1};
}  // namespace palette

// The colour a picture name stands for; empty for names it does not know.
std::optional<engine::Color> PictureColour(const std::string& sprite);

// Colours every image of a tree by its picture, and sets the labels' colour.
void DressTree(engine::GameObject& root);

// Keeps images coloured by their picture when a screen swaps it (the selected
// control scheme, a level's lock, an earned star). Put on the canvas after
// the tree is built; it looks at the images that exist at its first frame.
class PictureColours : public engine::Behaviour {
public:
    void Start() override;
    void LateUpdate() override;

private:
    struct Tracked {
        engine::Weak<engine::Image> image;
        std::string sprite;
    };
    std::vector<Tracked> images_;
};

}  // namespace scenes
