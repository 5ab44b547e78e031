// The look of the game's screens. The widgets name their pictures ("ui/button",
// "ui/star_earned"...), which are made by code (content/pictures); most are
// white and take their image's colour, which each name stands for here:
// orange buttons, dark panels, grey locks. Pictures with colours of their own
// (stars, padlocks, the popup box, the promoted games) are shown untinted.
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

// The colour an image with this picture is given (white for a picture with
// colours of its own); empty for names it does not know.
std::optional<engine::Color> PictureColour(const std::string& sprite);

// Colours every image of a tree by its picture, sets the labels' colour, and
// puts a padlock (or the video badge) on each lock that covers a button.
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
