// The scripted player: what it sees, how it waits and taps, and the route
// through the menus, the runs and the results.
#include "content/walkthrough/walkthrough.h"

#include "content/scenes/game_scenes.h"
#include "content/autopilot/autopilot.h"
#include "content/walkthrough/finger.h"
#include "content/walkthrough/popups.h"
#include "core/player_data_controller.h"
#include "menus/environment_lock_controller.h"
#include "menus/level_ui_controller.h"
#include "menus/main_menu_manager.h"
#include "platform/input/input_system.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/random.h"
#include "platform/runtime/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "run/game_over_menu_manager.h"
#include "run/hud_menu_manager.h"
#include "run/run_names.h"

#include <chrono>
#include <cstdio>

namespace walkthrough {

namespace {

// After a popup's dismiss button is tapped: the menus hide a popup 0.5 s later.
constexpr float kPopupGoing = 1.0f;

bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

std::string SceneName() { return engine::SceneManager::GetActiveScene().name(); }

std::string Seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", s);
    return text;
}

// "[ 123.4 s] ": the head of a printed line, in game seconds of the walk.
std::string Stamp(float s) {
    char text[32];
    // Padded to six characters, so the lines stay aligned up to 9999.9 s.
    std::snprintf(text, sizeof text, "[%6.1f s] ", s);
    return text;
}

std::string LevelName(GAME_MODES mode, int level) {
    return mode == GAME_MODES::FREE ? std::string("the free drive")
                                    : "level " + std::to_string(level) + " of " + ModeTitle(mode);
}

}  // namespace

Walkthrough::Walkthrough(Printer print) : print_(std::move(print)) {
    if (!print_)
        print_ = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            // Flushed line by line, so progress shows at once even when the output goes to a pipe
            // or a file.
            std::fflush(stdout);
        };
}

// Defined here, where Finger is a complete type, because destroying finger_ deletes one.
Walkthrough::~Walkthrough() = default;

// Hands out the address of menu_, so this object must stay in place for as long as scenes built
// with these options may write to it. GameplayOptions does the same with run_.
void Walkthrough::Attach(scenes::GameScenesOptions& options) { options.menuOut = &menu_; }

gameplay::GameplayOptions Walkthrough::GameplayOptions() {
    gameplay::GameplayOptions options;
    // The walk itself only taps buttons; the autopilot does the driving between them.
    options.autopilot = true;
    options.out = &run_;
    return options;
}

// ---- What is on screen ------------------------------------------------------

// The handles of the last build are the live ones while that scene is on show
// and its navigator (or HUD) is the one the game knows.
const MenuScene* Walkthrough::Menus() const {
    // The navigators are compared as pointers before anything is read through menu_, so handles
    // left from an earlier build of the scene are rejected without being followed.
    const bool live = SceneName() == scenes::kMenuScene && menu_.navigator &&
                      MainMenuManager::Instance == menu_.navigator;
    return live ? &menu_ : nullptr;
}

const gameplay::GameplayScene* Walkthrough::Run() const {
    // The name is empty until a run has been built, which keeps an untouched run_ from matching a
    // scene.
    const bool live = !run_.name.empty() && SceneName() == run_.name && run_.hud.hud &&
                      HudMenuManager::instance == run_.hud.hud;
    return live ? &run_ : nullptr;
}

bool Walkthrough::OnMenu(MenuNames m) const {
    const MenuScene* menus = Menus();
    if (!menus) return false;
    const MainMenuManager& nav = *menus->navigator;
    // The navigator's current menu must also be active in the hierarchy. The at() call throws if
    // the list has no entry for that menu.
    return nav.currentMenuName == m && Shown(nav.menusList.at(static_cast<size_t>(m)));
}

bool Walkthrough::ResultsShown() const {
    const gameplay::GameplayScene* run = Run();
    const GameOverMenuManager* results = run ? run->hud.results.manager : nullptr;
    return results && (Shown(results->WinUI) || Shown(results->FailUI));
}

std::string Walkthrough::Describe() const {
    std::string line = scenes::DescribeScreen();
    if (const gameplay::GameplayScene* run = Run()) {
        const GameOverMenuManager* results = run->hud.results.manager;
        // The order matters: a results view outranks the loading panel, and that outranks the
        // driving state, so the line names what the player is looking at.
        if (Shown(results->WinUI)) line += ", results: win view";
        else if (Shown(results->FailUI)) line += ", results: fail view (" + run->hud.results.reasonToFail->text + ")";
        else if (Shown(run->hud.loading)) line += ", loading";
        else line += MConstants::isGameStarted ? ", driving" : ", before the start";
    }
    Popup popup;
    if (FindPopup(Menus(), Run(), popup)) line += ", in front: " + popup.name;
    return line + ", at " + Seconds(time_) + " of the walk";
}

// ---- Time and steps ---------------------------------------------------------

bool Walkthrough::Frame() {
    // Every frame advances the game by the same fixed step, so waits are measured in game time and
    // do not depend on how fast the machine runs. A frame that ends in a quit request is still
    // counted.
    engine_->Frame(frameSeconds);
    time_ += frameSeconds;
    return !engine_->quitRequested();
}

// The condition is tested before the deadline, so one that already holds costs no frame and one
// that comes true on the last frame still counts. Between tests it plays a frame and clears
// popups, which is how every wait in the walk gets past offers and adverts without naming them.
bool Walkthrough::WaitFor(const Condition& done, float seconds) {
    const float end = time_ + seconds;
    while (!done()) {
        if (time_ >= end) return false;
        ClosePopup();
        // When the game is closing, the last frame may still have brought the awaited state, so it
        // is tested once more.
        if (!Frame()) return done();
    }
    return true;
}

void Walkthrough::ClosePopup() {
    // A dismissed popup stays visible while it is being hidden. The pause keeps it from being
    // tapped twice: after a tap at 20.0 s nothing more is dismissed before 21.0 s.
    if (time_ < popupQuietUntil_) return;
    Popup popup;
    // A popup without a button is left to go by itself while the caller's wait runs on.
    if (!FindPopup(Menus(), Run(), popup) || !popup.dismiss) return;
    // Still coming in, or under something else: tried again next frame.
    if (!finger_->Tap(popup.dismiss)) return;
    print_(Stamp(time_) + "         closed " + popup.name + " (\"" + CaptionOf(popup.dismiss) + "\")");
    popupQuietUntil_ = time_ + kPopupGoing;
}

// The button is passed as a lookup and not as a pointer, because the wait may run across a scene
// change that replaces it. One step covers waiting until the button can be reached, tapping it,
// and waiting for what it should bring up.
bool Walkthrough::Tap(const std::string& name, const ButtonOf& button, const Condition& arrived,
                      const std::string& label) {
    Reach reach;
    // Each test stores its result in reach, so on a timeout the report gives the latest obstacle.
    if (!WaitFor([&] { return (reach = finger_->Check(button())).ok; }, stepSeconds))
        return Fail(name, "cannot tap: " + reach.why);
    // Read before the tap, as the tap may lead to a scene load that takes the button away.
    const std::string caption = label.empty() ? CaptionOf(button()) : label;
    // No frame has run since the check above passed, so the button is still reachable here.
    finger_->Tap(button());
    if (!WaitFor(arrived, stepSeconds)) return Fail(name, "tapped \"" + caption + "\" and nothing came of it");
    Done(name, "tapped \"" + caption + "\"");
    return true;
}

bool Walkthrough::Expect(const std::string& name, const Condition& arrived, float seconds) {
    if (!WaitFor(arrived, seconds)) return Fail(name, "not there after " + Seconds(seconds));
    Done(name, "");
    return true;
}

void Walkthrough::Done(const std::string& name, const std::string& detail) {
    // Counted first, so printed steps start at 1.
    ++report_.steps;
    char step[32];
    std::snprintf(step, sizeof step, "step %2d: ", report_.steps);
    print_(Stamp(time_) + step + name + (detail.empty() ? "" : ": " + detail));
}

// Returns false in every case, so a caller can fail and leave in one statement. The failed step is
// not counted in steps, hence the + 1: after 7 finished steps the failure is reported as step 8.
bool Walkthrough::Fail(const std::string& name, const std::string& why) {
    report_.failure = std::string("step ") + std::to_string(report_.steps + 1) + " (" + name + "): " + why +
                      (engine_->quitRequested() ? " (the game was closed)" : "") + "; on screen: " + Describe();
    print_(Stamp(time_) + "FAILED " + report_.failure);
    return false;
}

// ---- The route --------------------------------------------------------------

WalkReport Walkthrough::Play(engine::Engine& engine, const Route& route) {
    engine_ = &engine;
    // Both systems are dereferenced at once, so the engine must have them before Play is called.
    finger_ = std::make_unique<Finger>(*engine.GetSystem<engine::InputSystem>(), *engine.GetSystem<engine::UISystem>());
    report_ = {};
    time_ = popupQuietUntil_ = 0;
    realStart_ = std::chrono::steady_clock::now();
    // Seeded before the first frame, so walks with the same seed start from the same random
    // sequence.
    engine::Random::InitState(seed);
    sceneLoads_ = 0;
    // The hook is a single slot that may already be in use: the old one is kept, called from the
    // new one, and put back at the end.
    auto previousHook = engine::SceneManager::sceneLoaded;
    engine::SceneManager::sceneLoaded = [this, previousHook](engine::Scene& scene) {
        ++sceneLoads_;
        if (previousHook) previousHook(scene);
    };

    bool ok = ToMainMenu() && (!route.visitGarage || VisitGarage());
    // After the first failure ok stays false and the remaining visits are skipped, so the report
    // lists only the modes that were started.
    for (const ModeVisit& visit : route.visits) ok = ok && PlayMode(visit);
    report_.complete = ok;
    report_.gameSeconds = time_;
    report_.realSeconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - realStart_).count();
    // A walk that stops early may have no player record yet; the balances then stay at 0.
    if (PlayerDataController::Instance && PlayerDataController::Instance->playerData) {
        report_.gold = PlayerDataController::Instance->playerData->PlayerGold;
        report_.cash = PlayerDataController::Instance->playerData->PlayerCash;
    }

    // The installed hook captures this object, so it must not stay behind after the walk.
    engine::SceneManager::sceneLoaded = previousHook;
    finger_.reset();
    engine_ = nullptr;
    return report_;
}

// Only the recipe is stored. The handles are looked up on each call, and the result is null while
// the menus are not on show, which Finger::Check reports as a missing button.
Walkthrough::ButtonOf Walkthrough::MenuButton(std::function<engine::Button*(const MenuScene&)> pick) const {
    return [this, pick] {
        const MenuScene* menus = Menus();
        return menus ? pick(*menus) : nullptr;
    };
}

Walkthrough::ButtonOf Walkthrough::RunButton(std::function<engine::Button*(const gameplay::GameplayScene&)> pick) const {
    return [this, pick] {
        const gameplay::GameplayScene* run = Run();
        return run ? pick(*run) : nullptr;
    };
}

Walkthrough::Condition Walkthrough::MenuOnShow(MenuNames menu) const {
    return [this, menu] { return OnMenu(menu); };
}

Walkthrough::Condition Walkthrough::NextSceneOnShow() const {
    // The load count is captured when the condition is made, so it must be made before the tap. A
    // retry starts from a run that is itself on show, and Run() alone would be true at once; with
    // 3 loads counted here, only a fourth satisfies it.
    return [this, loads = sceneLoads_] { return sceneLoads_ > loads && Run(); };
}

bool Walkthrough::ToMainMenu() { return Expect("splash → main menu", MenuOnShow(MenuNames::MAIN_MENU), stepSeconds); }

bool Walkthrough::VisitGarage() {
    return Tap("main menu → garage", MenuButton([](const MenuScene& m) { return m.main.play; }),
               MenuOnShow(MenuNames::VEHICLE_MENU)) &&
           Tap("garage → main menu", MenuButton([](const MenuScene& m) { return m.garage.back; }),
               MenuOnShow(MenuNames::MAIN_MENU));
}

bool Walkthrough::ToModeSelection() {
    // Works from the main menu or from the garage; in the garage the first tap is skipped.
    if (OnMenu(MenuNames::MAIN_MENU) && !Tap("main menu → garage", MenuButton([](const MenuScene& m) { return m.main.play; }),
                                            MenuOnShow(MenuNames::VEHICLE_MENU)))
        return false;
    return Tap("garage → mode selection", MenuButton([](const MenuScene& m) { return m.garage.play; }),
               MenuOnShow(MenuNames::MODE_SELCT_MENU));
}

bool Walkthrough::PlayMode(const ModeVisit& visit) {
    // Added before the first tap, so a mode that could not be reached still appears with no runs.
    // The reference holds because nothing else is added to modes while this visit is played.
    ModeOutcome& outcome = report_.modes.emplace_back();
    outcome.mode = visit.mode;
    if (!ToModeSelection()) return false;

    const size_t id = static_cast<size_t>(ModeButtonId(visit.mode));
    const ButtonOf modeButton = MenuButton([id](const MenuScene& m) {
        // Button numbers start at 1 and the list at 0: LEVEL is button 2, found at index 1. Number
        // 0 or one past the list gives null, and the tap fails with a reason.
        return id >= 1 && id <= m.modes.modeButtons.size() ? m.modes.modeButtons[id - 1] : nullptr;
    });
    const std::string step = "mode selection → " + ModeTitle(visit.mode);
    switch (visit.mode) {
        case GAME_MODES::FREE:  // straight into the drive
            if (!Tap(step, modeButton, NextSceneOnShow())) return false;
            break;
        case GAME_MODES::LEVEL:
            if (!Tap(step, modeButton, MenuOnShow(MenuNames::LEVEL_SELECTION)) || !StartLevelOne(visit.mode))
                return false;
            break;
        // The remaining modes put an environment selection between the mode and its levels.
        default:
            if (!Tap(step, modeButton, MenuOnShow(MenuNames::ENVIORNMENT_SELECTION)) ||
                !Tap("environment selection → the first open environment", MenuButton(FirstOpenEnvironment),
                     MenuOnShow(MenuNames::LEVEL_SELECTION)) ||
                !StartLevelOne(visit.mode))
                return false;
            break;
    }

    const bool free = visit.mode == GAME_MODES::FREE;
    const int levels = free ? 1 : visit.levels;
    for (int k = 1; k <= levels; ++k) {
        if (!Drive(outcome, free ? 0 : k)) return false;
        // The next level is played from the results, and 0 asks for the menus. With two levels, k
        // = 1 passes 2 and k = 2 passes 0.
        if (!LeaveResults(visit.mode, k < levels ? k + 1 : 0)) return false;
    }
    return true;
}

// The environment a player can choose: the first one without its lock overlay.
engine::Button* Walkthrough::FirstOpenEnvironment(const MenuScene& menus) {
    const EnvironmentSelectionScreen& s = menus.environments;
    // The two lists are walked in step, so the index is held within both.
    for (size_t i = 0; i < s.environments.size() && i < s.selectButtons.size(); ++i)
        if (!Shown(s.environments[i]->lockOverLay)) return s.selectButtons[i];
    return s.selectButtons.empty() ? nullptr : s.selectButtons[0];  // reported as covered by its lock
}

bool Walkthrough::StartLevelOne(GAME_MODES mode) {
    // The level's open face: the highlighted one when it is the level selected last.
    const ButtonOf levelOne = MenuButton([](const MenuScene& m) -> engine::Button* {
        if (m.levels.levels.empty()) return nullptr;
        const LevelUIController* level = m.levels.levels[0];
        engine::GameObject* face = Shown(level->levelButtonCurrent) ? level->levelButtonCurrent : level->levelButton;
        return face ? face->GetComponent<engine::Button>() : nullptr;
    });
    // The caption is given as "1", so the report reads the same whichever face was tapped.
    return Tap("level selection → " + LevelName(mode, 1), levelOne, NextSceneOnShow(), "1");
}

bool Walkthrough::Drive(ModeOutcome& outcome, int level) {
    const std::string name = LevelName(outcome.mode, level);
    for (int attempt = 0;; ++attempt) {
        // Taken anew for each attempt, so a retry's time leaves out the lost runs before it.
        const float start = time_;
        // This wait also dismisses the mission briefing, whose button is START, and declines the
        // revive offer, so no separate steps are needed for them.
        if (!WaitFor([this] { return ResultsShown(); }, runSeconds))
            return Fail(name, "no results after " + Seconds(runSeconds) + " of driving");
        // Run() cannot be null here: ResultsShown was true a moment ago and no frame has been
        // played since.
        const ResultsScreen& results = Run()->hud.results;
        LevelOutcome run{level, Shown(results.manager->WinUI), "", time_ - start};
        if (!run.won) run.reason = results.reasonToFail->text;
        // Lost attempts are recorded too, and each counts as a finished step.
        outcome.runs.push_back(run);
        std::string detail = run.won ? "won in " : "lost (" + run.reason + ") after ";
        detail += Seconds(run.seconds) + ", gold " + results.goldReward->text;
        if (run_.autopilot) detail += ", " + std::to_string(run_.autopilot->resets) + " autopilot resets";
        Done(name, detail);
        // The free drive pays its gold on a loss too; there is nothing to win again.
        if (run.won || outcome.mode == GAME_MODES::FREE) return true;
        // Attempts count from 0, so retries = 2 allows three runs and then reports "lost 3 times".
        if (attempt == retries) return Fail(name, "lost " + std::to_string(attempt + 1) + " times");
        if (!Tap("results → " + name + " again",
                 RunButton([](const gameplay::GameplayScene& r) { return r.hud.results.failRetry; }),
                 NextSceneOnShow()))
            return false;
    }
}

bool Walkthrough::LeaveResults(GAME_MODES mode, int nextLevel) {
    // Reached only after a win, since Drive gives up on a ladder level it cannot win, so the
    // results offer the next level.
    if (nextLevel > 0)
        return Tap("results → " + LevelName(mode, nextLevel),
                   RunButton([](const gameplay::GameplayScene& r) { return r.hud.results.nextLevel; }),
                   NextSceneOnShow());
    const ButtonOf menu = RunButton([](const gameplay::GameplayScene& r) {
        // The free drive may end in either view, and each has its own menu button.
        return Shown(r.hud.results.manager->WinUI) ? r.hud.results.winMenu : r.hud.results.failMenu;
    });
    // The results' MENU opens the menus on the garage.
    return Tap("results → menus", menu, MenuOnShow(MenuNames::VEHICLE_MENU)) &&
           Tap("garage → main menu", MenuButton([](const MenuScene& m) { return m.garage.back; }),
               MenuOnShow(MenuNames::MAIN_MENU));
}

}  // namespace walkthrough
