// Stunt levels played in the real gameplay scene with the autopilot at the
// wheel: the player's car carries the game's stunt parts, a loop's volume
// hands the car to its guided run, which carries it round upside down over
// the top and lets it go upright on the far side, and the run is won with
// the win dance. Levels with weather are rainy in some runs; a switch zone
// swaps the vehicle mid-run.
#include "content/gameplay/gameplay_run.h"
#include "content/levels/level_catalog.h"
#include "content/track/lazy_track.h"
#include "core/m_constants.h"
#include "platform/io/persistent_data.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/time.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "run/ambience/snow_controller.h"
#include "run/ambience/weather_effcet_manager.h"
#include "run/level.h"
#include "run/levels_manager.h"
#include "tests/platform/io/temp_folder.h"
#include "vehicle/cameramovement.h"
#include "vehicle/dance_fx.h"
#include "vehicle/drive_buttons.h"
#include "vehicle/nitro_kick.h"
#include "vehicle/nos_controller.h"
#include "vehicle/nos_press.h"
#include "vehicle/player_vehicle_manager.h"
#include "vehicle/stunt_car_controller.h"
#include "vehicle/stunt_loop_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The first ladder level whose layout has a loop.
int FirstLoopLevel() {
    content::LadderLoad ladder = content::LoadLadder(GAME_MODES::LEVEL);
    for (const content::LevelLayout& l : ladder.levels)
        for (const content::TrackPiece& p : l.pieces)
            if (p.type == content::PieceType::Loop) return l.number;
    return 0;
}

struct LoopWatch {
    bool partsOnCar = false, gaugeOnButton = false, loopVolumeArmed = false;
    bool guided = false;           // the guided run took the car
    bool upsideDownGuided = false; // over the top of the loop, inside the run
    bool leftUpright = false;      // a run ended with the car on its wheels, driving on
    bool slowMotion = false;       // a camera volume before a jump started a shot
    bool danced = false;           // the win dance showed a rider
    bool riderFigure = false;      // with a helmet and arms, not a bare block
    bool armsUp = false;           // its arms went up over its head
    float armSwing = 0;            // how far its left arm turned from where it was first seen
    engine::Quat armFirst{};
    bool armSeen = false;
    int handOvers = 0;
    float endedAt = -1;            // when the last run ended
};

TEST(StuntRun, LoopLevelIsDrivenRoundByTheGuidedRunAndWon) {
    const int level = FirstLoopLevel();
    ASSERT_GT(level, 0) << "no LEVEL level has a loop";
    TempFolder folder;
    engine::SetPersistentDataPath(folder.path());

    LoopWatch w;
    bool wasGuided = false;
    gameplay::GameplayRunOptions options;
    options.giveUpSeconds = 400;
    options.eachFrame = [&](const gameplay::GameplayScene& scene, float time) {
        if (engine::Time::timeScale < 0.5f) w.slowMotion = true;
        if (scene.vehicles && scene.vehicles->DanceFx)
            for (engine::GameObject* rider : scene.vehicles->DanceFx->players) {
                if (!rider->activeInHierarchy()) continue;
                w.danced = true;
                engine::Transform* arm = rider->transform.Find("Body/LeftArm");
                w.riderFigure |= arm && rider->transform.Find("Body/RightArm") && rider->transform.Find("Body/Helmet");
                if (!arm) continue;
                w.armsUp |= arm->up().y < -0.5f;  // the arm hangs along its own -y
                if (!w.armSeen) w.armFirst = arm->localRotation();
                w.armSeen = true;
                w.armSwing = std::max(w.armSwing, 1 - std::fabs(engine::Quat::Dot(arm->localRotation(), w.armFirst)));
            }
        if (!scene.vehicles || !scene.vehicles->PlayerVehicle) return;
        engine::GameObject* car = scene.vehicles->PlayerVehicle;
        auto* stunt = car->GetComponent<StuntCarController>();
        if (!stunt) return;
        w.partsOnCar = car->GetComponent<NitroKick>() && car->GetComponent<NosController>() &&
                       car->GetComponentInChildren<Cameramovement>(true);
        w.gaugeOnButton = scene.driveButtons && scene.driveButtons->NOSButton &&
                          scene.driveButtons->NOSButton->gameObject()->GetComponent<NosPress>();
        if (Level* current = scene.levels ? scene.levels->CurrentLevel() : nullptr)
            w.loopVolumeArmed = !current->gameObject()->GetComponentsInChildren<StuntLoopController>(true).empty();
        const engine::Transform& t = car->transform;
        if (stunt->StartMoving) {
            w.guided = true;
            if (t.up().y < -0.5f) w.upsideDownGuided = true;
        } else if (wasGuided) {
            ++w.handOvers;
            w.endedAt = time;
        }
        // Upright and driving on within a second of being let go.
        if (!stunt->StartMoving && w.endedAt >= 0 && time - w.endedAt < 1 && t.up().y > 0.85f &&
            car->GetComponent<engine::VehicleController>()->speed > 30)
            w.leftUpright = true;
        wasGuided = stunt->StartMoving;
    };
    gameplay::GameplayRunResult run = gameplay::PlayInGameplayScene(GAME_MODES::LEVEL, level, options);
    engine::SetPersistentDataPath("");

    EXPECT_TRUE(w.partsOnCar) << "the player's car lacks its nitro or stunt-camera parts";
    EXPECT_TRUE(w.gaugeOnButton) << "the NOS button has no gauge";
    EXPECT_TRUE(w.loopVolumeArmed) << "the loop's volume has no loop controller";
    EXPECT_TRUE(w.guided) << "the car never entered a guided run";
    EXPECT_TRUE(w.upsideDownGuided) << "the guided run never took the car over the top";
    EXPECT_GE(w.handOvers, 1);
    EXPECT_TRUE(w.leftUpright) << "no guided run let the car go upright and moving";
    EXPECT_TRUE(w.slowMotion) << "no stunt camera shot slowed the game over a jump";
    ASSERT_TRUE(run.resultsShown) << "the results screen never opened";
    EXPECT_TRUE(run.win) << run.reason;
    EXPECT_TRUE(w.danced) << "the win dance never showed";
    EXPECT_TRUE(w.riderFigure) << "the dancing rider has no helmet or arms";
    EXPECT_TRUE(w.armsUp) << "the rider never raised its arms";
    EXPECT_GT(w.armSwing, 0.01f) << "the rider's arms never moved";
}

}  // namespace

namespace {

int FirstWeatherLevel() {
    for (const content::LevelLayout& l : content::LoadLadder(GAME_MODES::LEVEL).levels)
        if (l.weather) return l.number;
    return 0;
}

}  // namespace

// A level with weather rolls for rain at the start of each run: some runs are
// rainy (the rain on, following the chase camera), the others clear (the
// clear-day effects on). Headless there is no sky to look at.
TEST(StuntRun, WeatherLevelIsRainyInSomeRunsAndClearInOthers) {
    const int level = FirstWeatherLevel();
    ASSERT_GT(level, 0) << "no LEVEL level has weather";
    TempFolder folder;
    engine::SetPersistentDataPath(folder.path());
    int rainy = 0, clear = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        bool rain = false, clearDay = false, followed = false;
        gameplay::GameplayRunOptions options;
        options.seed = seed;  // the run seeds the engine's generator with it
        options.giveUpSeconds = 0.2f;
        options.eachFrame = [&](const gameplay::GameplayScene& scene, float) {
            auto* weather = engine::FindObjectOfType<WeatherEffcetManager>();
            if (!weather || !weather->rainEffect) return;
            rain = weather->rainEffect->activeInHierarchy();
            clearDay = weather->clearDayEffect && weather->clearDayEffect->activeInHierarchy();
            auto* follow = weather->rainEffect->GetComponent<SnowController>();
            followed = follow && follow->Camera && scene.chase &&
                       follow->Camera->gameObject() == scene.chase->cameraObject;
        };
        gameplay::PlayInGameplayScene(GAME_MODES::LEVEL, level, options);
        EXPECT_NE(rain, clearDay) << "seed " << seed;
        if (rain) {
            EXPECT_TRUE(followed) << "the rain does not follow the chase camera";
        }
        (rain ? rainy : clear) += 1;
    }
    engine::SetPersistentDataPath("");
    EXPECT_GT(rainy, 0);
    EXPECT_GT(clear, rainy);
}

// A switch zone on the course swaps the player's vehicle for a different one
// mid-run; the autopilot drives the new one on to the finish.
TEST(StuntRun, SwitchZoneSwapsTheVehicleAndTheRunIsStillWon) {
    int level = 0;
    for (const content::LevelLayout& l : content::LoadLadder(GAME_MODES::LEVEL).levels)
        if (!l.switchZones.empty() && !l.isTimedMission) {
            level = l.number;
            break;
        }
    ASSERT_GT(level, 0) << "no untimed LEVEL level has a switch zone";
    TempFolder folder;
    engine::SetPersistentDataPath(folder.path());
    // Told apart by name: every vehicle design has its own, and a freed
    // vehicle's address may be reused by the next.
    std::string firstName, lastName;
    int swaps = 0;
    gameplay::GameplayRunOptions options;
    options.giveUpSeconds = 400;
    options.eachFrame = [&](const gameplay::GameplayScene& scene, float) {
        engine::GameObject* car = scene.vehicles ? scene.vehicles->PlayerVehicle : nullptr;
        if (!car || MConstants::isGameOver) return;
        if (firstName.empty()) firstName = car->name;
        else if (car->name != lastName) ++swaps;
        lastName = car->name;
    };
    gameplay::GameplayRunResult run = gameplay::PlayInGameplayScene(GAME_MODES::LEVEL, level, options);
    engine::SetPersistentDataPath("");
    EXPECT_EQ(swaps, 1) << "the zone fires once per run";
    EXPECT_FALSE(lastName.empty());
    EXPECT_NE(lastName, firstName) << "the new vehicle is a different one";
    ASSERT_TRUE(run.resultsShown);
    EXPECT_TRUE(run.win) << run.reason;
}
