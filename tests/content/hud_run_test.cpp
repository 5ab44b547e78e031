// The race HUD as a player meets it in the real gameplay scenes: the
// speedometer reads the car's speed; in a lap race the place ("2/3") and the
// lap follow the cars and change as they pass; the driving controls go away
// under the pause menu, the revive offer and the results; Escape pauses the
// run and resumes it.
#include "tests/content/real_gameplay.h"
#include "tests/content/real_gameplay_run.h"

#include "content/levels/level_catalog.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/time.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/waypoints.h"
#include "run/finish_line_controller.h"
#include "run/hud_menu_manager.h"
#include "run/hud_readouts.h"
#include "run/levels_manager.h"
#include "run/opponents/car_ai_control.h"
#include "run/opponents/enemy_creator.h"
#include "run/revive_menu_manager.h"
#include "run/timer.h"
#include "vehicle/drive_buttons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

using content_test::RealGameplay;
using engine::GameObject;
using engine::KeyCode;

namespace {

bool Shown(const engine::Behaviour* b) { return b && b->gameObject()->activeInHierarchy(); }
bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }

engine::VehicleController& Controller(GameObject* car) { return *car->GetComponent<engine::VehicleController>(); }

void Tap(engine::InputSystem& input, const engine::Behaviour& widget) {
    const auto* rt = widget.gameObject()->GetComponent<engine::RectTransform>();
    const engine::Vec2 c = rt->worldRect().center();
    const engine::Vec2 at = rt->canvas()->CanvasToScreen(c);
    input.InjectTouchDown(7, at);
    input.InjectTouchUp(7, at);
}

void PressEscape(engine::InputSystem& input) {
    input.InjectKey(KeyCode::Escape, true);
    input.InjectKey(KeyCode::Escape, false);
}

// The driving controls a player can see and press.
bool ControlsShown(const gameplay::GameplayScene& scene) {
    const DriveButtons& db = *scene.driveButtons;
    return Shown(db.gasButton) && Shown(db.brakeButton) && Shown(scene.resetButton);
}

const content::LevelLayout* FirstLapRace() {
    static const content::LadderLoad ladder = content::LoadLadder(GAME_MODES::MULTIPLAYER);
    for (const content::LevelLayout& l : ladder.levels)
        if (l.laps > 0) return &l;
    return nullptr;
}

}  // namespace

// Gas held on a real level: the figure under the thumbs is the car's speed,
// rising from 0 at the start and falling again under the brake.
TEST(Hud, SpeedometerReadsTheCarsSpeed) {
    RealGameplay run(GAME_MODES::LEVEL, 1);
    ASSERT_TRUE(run.UntilGo());
    const HudScreen& hud = run.scene.hud;
    ASSERT_NE(hud.speedometer, nullptr);
    EXPECT_TRUE(Shown(hud.speedometer->gameObject()));
    EXPECT_EQ(hud.speedometer->text, "0");
    engine::VehicleController& car = Controller(run.car());

    run.input->InjectKey(KeyCode::UpArrow, true);
    int shownAtPeak = 0;
    for (int i = 0; i < 150; ++i) {
        run.Frames(1);
        ASSERT_EQ(hud.speedometer->text, std::to_string(std::lround(car.speed))) << "frame " << i;
        shownAtPeak = std::max(shownAtPeak, std::stoi(hud.speedometer->text));
    }
    EXPECT_GT(shownAtPeak, 40) << "three seconds of gas";
    run.input->InjectKey(KeyCode::UpArrow, false);
    run.input->InjectKey(KeyCode::DownArrow, true);
    run.Seconds(1.5f);
    EXPECT_EQ(hud.speedometer->text, std::to_string(std::lround(car.speed)));
    EXPECT_LT(std::stoi(hud.speedometer->text), shownAtPeak - 20) << "braking does not show";
    run.input->InjectKey(KeyCode::DownArrow, false);

    // No race, no place or lap.
    EXPECT_FALSE(Shown(hud.placeBox));
    EXPECT_FALSE(Shown(hud.lapBox));
}

// A real lap race: the player waits on the grid while the opponents drive
// off, and drops to last; carried past them along the course, the player is
// first; the lap shows the lap being driven.
TEST(Hud, RacePlaceAndLapFollowTheCarsInALapRace) {
    const content::LevelLayout* layout = FirstLapRace();
    ASSERT_NE(layout, nullptr);
    GameplayRun run(GAME_MODES::MULTIPLAYER, layout->number);
    run.scene.autopilot->SetEnabled(false);
    const HudScreen& hud = run.scene.hud;
    // The place and the lap are up from the grid on.
    run.Run(0.5f);
    EXPECT_TRUE(GameplayRun::Shown(hud.placeBox));
    EXPECT_TRUE(GameplayRun::Shown(hud.lapBox));
    ASSERT_TRUE(run.RunUntil([] { return MConstants::isGameStarted; }, 12));
    LevelsManager* levels = LevelsManager::instance;
    ASSERT_TRUE(levels && levels->enemyCreator && FinishLineController::instance);
    const int cars = int(levels->enemyCreator->aiCars.size()) + 1;
    ASSERT_GE(cars, 2);
    const int laps = levels->currentLevelsNumbersOfLaps;
    EXPECT_EQ(hud.lap->text, LapText(1, laps));

    // The opponents pull away from a player who does not move.
    ASSERT_TRUE(run.RunUntil([&] { return hud.place->text == PlaceText(cars, cars); }, 8))
        << "still " << hud.place->text << " with every opponent gone";
    EXPECT_EQ(hud.readouts->place(), cars);

    // Put down on the course well ahead of the leader, the player leads.
    const engine::WaypointCircuit& circuit = *levels->enemyCreator->wavePoints.front();
    float leader = 0;
    for (CarAIControl* rival : levels->enemyCreator->aiCars) {
        CircuitProgress p;
        leader = std::max(leader, p.Follow(circuit, rival->transform().position()));
    }
    GameObject* car = run.scene.vehicles->PlayerVehicle;
    auto* body = car->GetComponent<engine::Rigidbody>();
    // Moved in steps, as fast as a car could go, so the HUD follows it along.
    CircuitProgress mine;
    const float start = mine.Follow(circuit, car->transform.position());
    for (float d = start; d < leader + 40; d += 1.5f) {
        const auto p = circuit.GetRoutePoint(d);
        car->transform.SetPosition(p.position + engine::Vec3{0, 1.0f, 0});
        car->transform.SetRotation(engine::Quat::LookRotation(p.direction));
        body->SetVelocity({});
        body->SetAngularVelocity({});
        run.Run(GameplayRun::kStep);
    }
    run.Run(0.2f);
    EXPECT_EQ(hud.place->text, PlaceText(1, cars));

    // The autopilot drives the rest of the race: the lap goes up to the last
    // and never past it.
    run.scene.autopilot->SetEnabled(true);
    std::set<std::string> lapsShown;
    ASSERT_TRUE(run.RunUntil(
        [&] {
            lapsShown.insert(hud.lap->text);
            return MConstants::isGameOver;
        },
        400));
    for (int lap = 1; lap <= laps; ++lap) EXPECT_EQ(lapsShown.count(LapText(lap, laps)), 1u) << lap;
    EXPECT_EQ(lapsShown.size(), size_t(laps));
}

// Pause, revive offer and results each put the driving controls away; the
// run's own screens take the touches, and the controls come back with the run.
TEST(Hud, DrivingControlsGoAwayUnderThePauseMenu) {
    RealGameplay run(GAME_MODES::LEVEL, 1);
    ASSERT_TRUE(run.UntilGo());
    const HudScreen& hud = run.scene.hud;
    EXPECT_TRUE(ControlsShown(run.scene));
    Tap(*run.input, *hud.pause);
    run.Frames(2);
    ASSERT_TRUE(Shown(hud.pauseMenu.root));
    EXPECT_FALSE(ControlsShown(run.scene));
    EXPECT_FALSE(Shown(run.scene.driveButtons->leftButton));
    // A key for gas presses nothing under the menu.
    run.input->InjectKey(KeyCode::UpArrow, true);
    run.Frames(3);
    EXPECT_FALSE(run.scene.driveButtons->gasButton->isPressed());
    run.input->InjectKey(KeyCode::UpArrow, false);
    Tap(*run.input, *hud.pauseMenu.resume);
    run.Frames(2);
    EXPECT_FALSE(Shown(hud.pauseMenu.root));
    EXPECT_TRUE(ControlsShown(run.scene));
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
}

TEST(Hud, DrivingControlsGoAwayUnderTheReviveOfferAndTheResults) {
    GameplayRun run(GAME_MODES::LEVEL, 5, GameplayRun::Options{true});
    ASSERT_TRUE(run.RunUntil([] { return MConstants::isGameStarted; }, 15));
    run.Run(0.2f);
    const HudScreen& hud = run.scene.hud;
    ASSERT_TRUE(ControlsShown(run.scene));
    // The run is lost: the revive offer comes up over the game.
    run.scene.hud.hud->GameOver();
    run.Run(0.1f);
    ASSERT_TRUE(GameplayRun::Shown(hud.revive.root));
    EXPECT_FALSE(ControlsShown(run.scene));
    // Declined: the results, still without the controls over them.
    hud.revive.root->GetComponent<ReviveMenuManager>()->NoRevive();
    ASSERT_TRUE(run.RunUntil([&] { return GameplayRun::Shown(hud.results.root); }, 2));
    run.Run(2.0f);
    EXPECT_FALSE(ControlsShown(run.scene));
    EXPECT_FALSE(Shown(run.scene.driveButtons->NOSButton));
}

// Escape pauses a run in play and resumes it from the pause menu; during the
// race countdown and under the results it does nothing.
TEST(Hud, EscapePausesAndResumes) {
    RealGameplay run(GAME_MODES::MULTIPLAYER, 1);
    const HudScreen& hud = run.scene.hud;
    run.Frames(10);
    ASSERT_FALSE(MConstants::isGameStarted);
    PressEscape(*run.input);
    run.Frames(1);
    EXPECT_FALSE(Shown(hud.pauseMenu.root)) << "paused on the grid";

    ASSERT_TRUE(run.UntilGo());
    PressEscape(*run.input);
    run.Frames(1);
    EXPECT_TRUE(Shown(hud.pauseMenu.root));
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.001f);
    const float clockAt = hud.timer->time;
    run.Frames(50);
    EXPECT_NEAR(hud.timer->time, clockAt, 0.01f) << "the clock ran on under the pause menu";
    PressEscape(*run.input);
    run.Frames(1);
    EXPECT_FALSE(Shown(hud.pauseMenu.root));
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    run.Frames(50);
    EXPECT_GT(hud.timer->time, clockAt + 0.9f);

    run.scene.hud.hud->GameOver();
    run.Frames(2);
    ASSERT_TRUE(Shown(hud.results.root));
    PressEscape(*run.input);
    run.Frames(1);
    EXPECT_FALSE(Shown(hud.pauseMenu.root)) << "paused under the results";
}
