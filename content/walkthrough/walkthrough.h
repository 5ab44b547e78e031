// The scripted player: plays the whole game through its screens the way a
// new player would, from the splash on a fresh data folder to the main menu
// after the last mode of its route. It finds the buttons it wants through
// the handles the menu and gameplay scene builders fill in, taps them with
// its Finger (through the UI's real hit-testing), waits for the screens they
// lead to, closes the popups that come up on the way, and leaves the driving
// to the gameplay scenes' autopilot.
//
// It owns the game loop while it plays: each frame is `frameSeconds` of game
// time, whatever the machine (a window renders every frame as fast as it
// can), so a walk does not depend on how fast frames are drawn and every
// time-out is in game seconds. Each step prints one line; a step that cannot be done within its
// time-out stops the walk with the step's name and what is on screen.
//
// Use: Attach() to the game's scene options and register the gameplay scenes
// with GameplayOptions() before the scenes are registered, load the splash
// scene, then Play().
#pragma once

#include "content/gameplay/gameplay_scene.h"
#include "content/walkthrough/walk_report.h"
#include "content/walkthrough/walk_route.h"
#include "menus/menu_names.h"
#include "menus/screens/menu_scene.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class Engine;
}  // namespace engine
namespace scenes {
struct GameScenesOptions;
}

namespace walkthrough {

class Finger;

class Walkthrough {
public:
    using Printer = std::function<void(const std::string& line)>;

    // Game seconds a step may take: a screen to appear after a tap, a popup
    // to go; and a whole run, from the level's start to its results.
    float stepSeconds = 30;
    float runSeconds = 420;
    // Runs of a level that the autopilot may lose before the walk gives up on it.
    int retries = 2;
    // Game seconds of one frame, whatever the backend.
    float frameSeconds = 1.0f / 60;
    // The game's random draws start from this seed, so a walk can be played again.
    unsigned seed = 1;

    // `print` gets every step's line (stdout when empty).
    explicit Walkthrough(Printer print = {});
    ~Walkthrough();

    // The menu scene hands its handles to the player every time it is built.
    void Attach(scenes::GameScenesOptions& options);
    // The gameplay scenes with the autopilot at the wheel and their handles for the player.
    gameplay::GameplayOptions GameplayOptions();

    // Plays `route` on `engine`, whose splash scene is loaded; returns when
    // the route is done, a step fails, or the game is closed.
    WalkReport Play(engine::Engine& engine, const Route& route);

private:
    using Condition = std::function<bool()>;
    using ButtonOf = std::function<engine::Button*()>;

    // ---- what is on screen
    const MenuScene* Menus() const;               // the menu scene's handles, when it is on show
    const gameplay::GameplayScene* Run() const;    // the gameplay scene's, when it is on show
    bool OnMenu(MenuNames menu) const;
    bool ResultsShown() const;
    std::string Describe() const;

    // ---- time and steps
    bool Frame();  // one frame; false when the game was closed
    // Frames until `done` holds (true) or `seconds` of game time pass (false),
    // closing the popups that come up in the meantime.
    bool WaitFor(const Condition& done, float seconds);
    void ClosePopup();
    // The step `name`: tap the button (once a player could), then wait for
    // `arrived`. `label` names the button in the step's line when its own
    // caption says nothing (a level's button shows only the level's number).
    bool Tap(const std::string& name, const ButtonOf& button, const Condition& arrived, const std::string& label = "");
    bool Expect(const std::string& name, const Condition& arrived, float seconds);
    void Done(const std::string& name, const std::string& detail);
    bool Fail(const std::string& name, const std::string& why);

    // ---- buttons and screens, looked up afresh every frame (the scenes are
    // rebuilt on every load, and the handles with them)
    ButtonOf MenuButton(std::function<engine::Button*(const MenuScene&)> pick) const;
    ButtonOf RunButton(std::function<engine::Button*(const gameplay::GameplayScene&)> pick) const;
    Condition MenuOnShow(MenuNames menu) const;
    // A scene loaded after this call is on show (the gameplay scene of a new run).
    Condition NextSceneOnShow() const;
    static engine::Button* FirstOpenEnvironment(const MenuScene& menus);

    // ---- the route
    bool ToMainMenu();
    bool VisitGarage();
    bool ToModeSelection();
    bool PlayMode(const ModeVisit& visit);
    bool StartLevelOne(GAME_MODES mode);
    // Waits for the run's results, playing a lost level again up to `retries` times.
    bool Drive(ModeOutcome& outcome, int level);
    // To `nextLevel` by NEXT, or with 0 back to the main menu by MENU and the garage's BACK.
    bool LeaveResults(GAME_MODES mode, int nextLevel);

    Printer print_;
    MenuScene menu_;
    gameplay::GameplayScene run_;
    engine::Engine* engine_ = nullptr;
    std::unique_ptr<Finger> finger_;
    WalkReport report_;
    float time_ = 0;             // game seconds since Play() began
    float popupQuietUntil_ = 0;  // a popup was just dismissed: give it time to go
    int sceneLoads_ = 0;         // scenes loaded since Play() began
    std::chrono::steady_clock::time_point realStart_;
};

}  // namespace walkthrough
