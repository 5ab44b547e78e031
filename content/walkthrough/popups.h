// What comes up in front of the screen a player is heading for, and how a
// player gets it out of the way: the network advert's cover (CLOSE), a house
// advert (CLOSE), the menus' popups (their close, cancel, "NO THANKS", OK or
// CLAIM button), the results screen's rate and skip questions (LATER, NO),
// the revive offer (NO THANKS), a pause menu (RESUME), the mission briefing
// (START) and the new vehicle card handed out on the way to the next level
// (DRIVE NOW). Loading panels and advert curtains have no button:
// the player waits for them. The results' vehicle trial offer and native
// advert placeholder sit in a strip under the buttons and cover none, so
// they are left alone.
#pragma once

#include <string>

struct MenuScene;
namespace engine {
class Button;
}
namespace gameplay {
struct GameplayScene;
}

namespace walkthrough {

struct Popup {
    std::string name;                  // as a player would call it: "the rate prompt"
    engine::Button* dismiss = nullptr;  // the button that takes it away; null: wait for it
};

// The top-most popup in the way, if any. `menu` and `run` are the handles of
// the scene on show (null when that scene is not the one on show).
bool FindPopup(const MenuScene* menu, const gameplay::GameplayScene* run, Popup& out);

}  // namespace walkthrough
