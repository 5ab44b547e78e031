// The race HUD of a gameplay scene as widgets: the clock, the speedometer,
// the race place and lap, the health bar, the auto-assist switch, the pause
// button (and the back key that does the same), the checkpoint and jump pop-ups, the
// win celebration overlay, the loading panel and the flash curtain, with the
// start sequence, the results screen, the revive offer and the pause menu.
// The scene's content adds what belongs to other parts of the scene: the
// driving controls (`countdown.ready->rcMobileButton`), the run's music
// (`hud->GameMusic`) and the vehicle manager's reset button, which
// DressDriveControls gives their faces.
#pragma once

#include "run/screens/countdown_screen.h"
#include "run/screens/pause_screen.h"
#include "run/screens/results_screen.h"
#include "run/screens/revive_screen.h"

#include "platform/runtime/game_object.h"

#include <memory>

class DriveControlsCover;
class HudMenuManager;
class HudReadouts;
class PauseKey;
class Timer;
class UIEffectsController;
namespace engine {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine

struct HudScreen {
    engine::GameObject* root = nullptr;
    HudMenuManager* hud = nullptr;
    Timer* timer = nullptr;
    engine::Text* clock = nullptr;
    HudReadouts* readouts = nullptr;
    engine::Text* speedometer = nullptr;    // km/h
    engine::GameObject* placeBox = nullptr;  // races only
    engine::Text* place = nullptr;          // "2/3"
    engine::GameObject* lapBox = nullptr;    // lap races only
    engine::Text* lap = nullptr;            // "LAP 1/2"
    DriveControlsCover* controlsCover = nullptr;
    PauseKey* pauseKey = nullptr;
    engine::Image* health = nullptr;
    engine::Toggle* autoAssist = nullptr;
    engine::Button* pause = nullptr;
    UIEffectsController* popups = nullptr;
    engine::GameObject* checkPointBadge = nullptr;
    engine::GameObject* jumpBadge = nullptr;
    engine::GameObject* winScreenFx = nullptr;
    engine::GameObject* loading = nullptr;
    CountdownScreen countdown;
    ResultsScreen results;
    ReviveScreen revive;
    PauseScreen pauseMenu;
};

std::unique_ptr<engine::GameObject> BuildHudScreen(HudScreen& out);

// The driving controls the scene's content builds; any may be null.
struct DriveControlFaces {
    engine::Button* left = nullptr;
    engine::Button* right = nullptr;
    engine::Button* gas = nullptr;
    engine::Button* brake = nullptr;
    engine::Button* handbrake = nullptr;
    engine::Button* nitro = nullptr;  // with its "Gauge" ring and "GaugeBar" children
    engine::Button* reset = nullptr;  // with its "Highlight" first child
};

// Shows what each driving control does: a round face, and an icon or a
// caption on it (arrows for steering, pedals with "GAS" and "BRAKE", "NOS",
// a circular arrow for the reset). Only pictures and captions are added, as
// children that never take a touch; the buttons keep their names, places,
// sizes and children order.
void DressDriveControls(const DriveControlFaces& controls);
