// The stunt props of the level files played in the real gameplay scene with
// the autopilot at the wheel: a fixed switch zone hands the player the
// vehicle parked after it, balls beside a mega ramp fall as the car passes,
// pulsing rails swing between their two colours,
// and a lap race's line barrier ends a run that reaches the line without
// going round (blowing up the fuel drums where the level has them) while a
// race driven round the circuit is left alone.
#include "content/gameplay/gameplay_run.h"
#include "content/levels/level_catalog.h"
#include "core/m_constants.h"
#include "platform/io/persistent_data.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "content/autopilot/autopilot.h"
#include "run/ambience/material_controller.h"
#include "run/check_point_controller.h"
#include "run/finish_line_controller.h"
#include "run/finish_point_mechanism.h"
#include "run/hud_menu_manager.h"
#include "run/level.h"
#include "run/levels_manager.h"
#include "tests/platform/io/temp_folder.h"
#include "vehicle/ball_activator_trigger.h"
#include "vehicle/explosion_controller.h"
#include "vehicle/player_vehicle_manager.h"
#include "vehicle/switch/fixed_switch_zone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using engine::GameObject;
using engine::Vec3;

// The first level of a ladder whose layout matches.
int FirstLevel(GAME_MODES mode, const std::function<bool(const content::LevelLayout&)>& matches) {
    for (const content::LevelLayout& l : content::LoadLadder(mode).levels)
        if (matches(l)) return l.number;
    return 0;
}

gameplay::GameplayRunResult Play(GAME_MODES mode, int level, gameplay::GameplayRunOptions options) {
    TempFolder folder;
    engine::SetPersistentDataPath(folder.path());
    gameplay::GameplayRunResult run = gameplay::PlayInGameplayScene(mode, level, options);
    engine::SetPersistentDataPath("");
    return run;
}

// The vehicle waiting after the zone: in the scene, driven by nobody.
GameObject* ParkedVehicle() {
    for (engine::VehicleController* c : engine::FindObjectsOfType<engine::VehicleController>())
        if (!c->canControl && !c->aiController) return c->gameObject();
    return nullptr;
}

}  // namespace

TEST(StuntPropsRun, FixedSwitchZoneHandsThePlayerTheParkedVehicleWhichIsDrivenToTheFinish) {
    const int level = FirstLevel(GAME_MODES::LEVEL, [](const content::LevelLayout& l) {
        return !l.fixedSwitchZones.empty() && !l.isTimedMission;
    });
    ASSERT_GT(level, 0) << "no untimed LEVEL level has a fixed switch zone";

    GameObject* first = nullptr;
    GameObject* parked = nullptr;
    Vec3 parkedAt;
    float heldDrift = 0, travelled = 0;
    bool handedOver = false, oldOff = false, controlled = false, followed = false, flashed = false;
    bool zoneGone = false, piloted = false, firstStaysOff = true;
    gameplay::GameplayRunOptions options;
    options.giveUpSeconds = 400;
    options.eachFrame = [&](const gameplay::GameplayScene& scene, float) {
        GameObject* car = scene.vehicles ? scene.vehicles->PlayerVehicle : nullptr;
        if (!car) return;
        if (!first) first = car;
        if (!parked && (parked = ParkedVehicle())) parkedAt = parked->transform.position();
        if (!parked) return;
        if (car != parked) {
            // Along the road: it settles onto its wheels from where it was put.
            Vec3 moved = parked->transform.position() - parkedAt;
            moved.y = 0;
            heldDrift = std::max(heldDrift, moved.Magnitude());
            return;
        }
        if (!handedOver) {
            handedOver = true;
            oldOff = !first->activeSelf();
            controlled = parked->GetComponent<engine::VehicleController>()->canControl;
            followed = scene.chase && scene.chase->playerCar() == &parked->transform;
            flashed = HudMenuManager::instance && HudMenuManager::instance->BlackCurtain &&
                      HudMenuManager::instance->BlackCurtain->activeSelf();
            zoneGone = engine::FindObjectsOfType<VehicleSwitcher>().empty();
        }
        firstStaysOff &= !first->activeSelf();
        piloted |= scene.autopilot && scene.autopilot->car == parked->GetComponent<engine::VehicleController>();
        travelled = std::max(travelled, Vec3::Distance(parked->transform.position(), parkedAt));
    };
    gameplay::GameplayRunResult run = Play(GAME_MODES::LEVEL, level, options);

    ASSERT_NE(parked, nullptr) << "no vehicle was parked in the scene";
    EXPECT_NE(parked, first);
    EXPECT_LT(heldDrift, 1) << "the parked vehicle moved before it was handed over";
    ASSERT_TRUE(handedOver) << "the zone never handed the parked vehicle over";
    EXPECT_TRUE(oldOff) << "the old vehicle was not switched off";
    EXPECT_TRUE(firstStaysOff);
    EXPECT_TRUE(controlled);
    EXPECT_TRUE(followed) << "the chase camera does not follow the new vehicle";
    EXPECT_TRUE(flashed) << "no black flash on the hand-over";
    EXPECT_TRUE(zoneGone) << "the zone is still there";
    EXPECT_TRUE(piloted) << "the autopilot was not handed the new vehicle";
    EXPECT_GT(travelled, 100) << "the new vehicle was not driven on";
    ASSERT_TRUE(run.resultsShown);
    EXPECT_TRUE(run.win) << run.reason;
}

// Balls held high beside a mega ramp stay put until the car drives through
// the volume, then fall; the level is still won.
TEST(StuntPropsRun, BallDropLetsTheBallsFallWhenTheCarDrivesThrough) {
    const int level = FirstLevel(GAME_MODES::MEGARAMP, [](const content::LevelLayout& l) { return !l.ballDrops.empty(); });
    ASSERT_GT(level, 0) << "no MEGARAMP level has a ball drop";
    bool heldAtStart = false, releasedBeforeCar = false;
    size_t balls = 0;
    float fell = 0;
    std::vector<float> heights;
    gameplay::GameplayRunOptions options;
    options.giveUpSeconds = 400;
    options.eachFrame = [&](const gameplay::GameplayScene& scene, float) {
        std::vector<BallActivatorTrigger*> drops = engine::FindObjectsOfType<BallActivatorTrigger>();
        if (drops.empty() || drops[0]->ballsContainers.empty()) return;
        const BallActivatorTrigger& drop = *drops[0];
        if (heights.empty()) {
            balls = drop.ballsContainers.size();
            heldAtStart = true;
            for (engine::Rigidbody* ball : drop.ballsContainers) {
                heldAtStart &= ball->isKinematic;
                heights.push_back(ball->transform().position().y);
            }
        }
        // Released only once the player's car is at the volume.
        const GameObject* car = scene.vehicles ? scene.vehicles->PlayerVehicle : nullptr;
        const bool carThere = car && Vec3::Distance(car->transform.position(), drop.transform().position()) < 15;
        for (size_t i = 0; i < drop.ballsContainers.size() && i < heights.size(); ++i) {
            engine::Rigidbody* ball = drop.ballsContainers[i];
            if (!ball->isKinematic && fell == 0 && !carThere) releasedBeforeCar = true;
            if (!ball->isKinematic) fell = std::max(fell, heights[i] - ball->transform().position().y);
        }
    };
    gameplay::GameplayRunResult run = Play(GAME_MODES::MEGARAMP, level, options);

    ASSERT_GE(balls, 1u) << "the drop holds no balls";
    EXPECT_TRUE(heldAtStart);
    EXPECT_FALSE(releasedBeforeCar);
    EXPECT_GT(fell, 10) << "the balls never fell";
    ASSERT_TRUE(run.resultsShown);
    EXPECT_TRUE(run.win) << run.reason;
}

// The glow over the rails of a pulsing piece runs from one colour to the
// other and back, while the rails' own look stays.
TEST(StuntPropsRun, PulsingRailsSwingBetweenTheirTwoColours) {
    const int level = FirstLevel(GAME_MODES::LEVEL, [](const content::LevelLayout& l) {
        return std::any_of(l.pieces.begin(), l.pieces.end(), [](const content::TrackPiece& p) { return p.pulse; });
    });
    ASSERT_GT(level, 0) << "no LEVEL level has pulsing rails";

    size_t pulses = 0;
    bool onPulsingPieces = true, baseKept = true;
    float low = 1, high = 0, lowAim = 0, highAim = 0;
    engine::Color base;
    gameplay::GameplayRunOptions options;
    options.giveUpSeconds = 3;
    options.eachFrame = [&](const gameplay::GameplayScene& scene, float time) {
        Level* current = scene.levels ? scene.levels->CurrentLevel() : nullptr;
        if (!current || time < 0.1f) return;  // each pulse has had its first frame
        std::vector<MaterialController*> found = current->gameObject()->GetComponentsInChildren<MaterialController>(true);
        if (found.empty()) return;
        if (!pulses) base = found[0]->rend->sharedMaterials[0]->color;
        pulses = found.size();
        for (MaterialController* pulse : found) {
            const std::string& piece = pulse->gameObject()->parent()->name;
            onPulsingPieces &= piece.find("skyTrack") != std::string::npos || piece.find("megaRamp") != std::string::npos;
        }
        const MaterialController& pulse = *found[0];
        lowAim = std::min(pulse.material1->color.g, pulse.material2->color.g);
        highAim = std::max(pulse.material1->color.g, pulse.material2->color.g);
        const float g = pulse.rend->sharedMaterials[1]->color.g;
        low = std::min(low, g);
        high = std::max(high, g);
        baseKept &= pulse.rend->sharedMaterials[0]->color == base;
    };
    Play(GAME_MODES::LEVEL, level, options);

    ASSERT_GE(pulses, 2u) << "no rails pulse";
    EXPECT_TRUE(onPulsingPieces);
    ASSERT_LT(lowAim + 0.3f, highAim);
    EXPECT_NEAR(low, lowAim, 0.05f);
    EXPECT_NEAR(high, highAim, 0.05f);
    EXPECT_TRUE(baseKept);
}

namespace {

// What a lap race's line did during a run.
struct LineWatch {
    bool barrier = false;          // the line has its barrier volume
    bool blasted = false;          // the drums' blast went off
    Vec3 blastAt, drumsAt;
    float drumRise = 0;            // highest a drum got above its stand
    bool hurdleOff = false, cylinderOff = false;
    bool cut = false;              // the car was put on the road past the checker
    float cutAt = -1, overAt = -1; // game time of the cut and of the run's end
    int laps = 0;
};

void WatchLine(LineWatch& w, float time) {
    FinishLineController* line = FinishLineController::instance;
    if (line) {
        w.barrier = line->gameObject()->GetComponent<engine::BoxCollider>() != nullptr;
        w.cylinderOff |= line->cylinder && !line->cylinder->activeSelf();
    }
    for (FinishPointMechanism* gate : engine::FindObjectsOfType<FinishPointMechanism>())
        if (gate->isfinishLineCorectChecker && gate->hurdle) w.hurdleOff |= !gate->hurdle->activeSelf();
    if (auto* boom = engine::FindObjectOfType<ExplosionController>()) {
        w.drumsAt = boom->transform().position();
        for (GameObject* drum : boom->partsToExplode) w.drumRise = std::max(w.drumRise, drum->transform.position().y - w.drumsAt.y);
        if (boom->particle && boom->particle->activeInHierarchy()) {
            w.blasted = true;
            w.blastAt = boom->particle->transform.position();
        }
    }
    if (MConstants::isGameOver && w.overAt < 0) w.overAt = time;
    if (LevelsManager::instance) w.laps = LevelsManager::instance->PlayerLaps;
}

// Once the race is under way, the player's car is put on the road a few
// metres short of the barrier, as if it had come across the infield.
void CutToTheLine(const gameplay::GameplayScene& scene, LineWatch& w, float time) {
    if (w.cut || !scene.vehicles || !scene.vehicles->PlayerVehicle || !FinishLineController::instance) return;
    auto* car = scene.vehicles->PlayerVehicle->GetComponent<engine::VehicleController>();
    if (!car || car->speed < 20 || !CheckPointController::instance) return;
    const engine::Transform& barrier = FinishLineController::instance->transform();
    GameObject* point = engine::CreateGameObject("CutPoint");
    point->transform.SetPositionAndRotation(barrier.position() - barrier.forward() * 6, barrier.rotation());
    CheckPointController::instance->resetPoint = point;
    scene.vehicles->ResetCar();
    w.cut = true;
    w.cutAt = time;
}

struct CutCase {
    const char* name;
    bool drums;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class LapLineCut : public ::testing::TestWithParam<CutCase> {};

}  // namespace

// With drums by the line they blow up there; without, the barrier alone
// ends the run. Either way the run is lost at once, and no lap was counted.
TEST_P(LapLineCut, ReachingTheLineWithoutGoingRoundLosesTheRace) {
    const bool drums = GetParam().drums;
    const int level = FirstLevel(GAME_MODES::MULTIPLAYER, [&](const content::LevelLayout& l) {
        return l.laps > 0 && l.hasExplosion == drums;
    });
    ASSERT_GT(level, 0);
    LineWatch w;
    bool controllerInScene = false;
    gameplay::GameplayRunOptions options;
    options.giveUpSeconds = 60;
    options.eachFrame = [&](const gameplay::GameplayScene& scene, float time) {
        CutToTheLine(scene, w, time);
        WatchLine(w, time);
        controllerInScene |= engine::FindObjectOfType<ExplosionController>() != nullptr;
    };
    gameplay::GameplayRunResult run = Play(GAME_MODES::MULTIPLAYER, level, options);

    ASSERT_TRUE(w.barrier) << "the line has no barrier volume";
    ASSERT_TRUE(w.cut);
    // Far too soon for the opponents to have finished their laps: the barrier ended it.
    ASSERT_GT(w.overAt, w.cutAt);
    EXPECT_LT(w.overAt - w.cutAt, 10);
    EXPECT_EQ(w.laps, 0);
    EXPECT_FALSE(w.hurdleOff) << "the hurdle went without a valid crossing";
    EXPECT_EQ(controllerInScene, drums);
    EXPECT_EQ(w.blasted, drums);
    if (drums) {
        EXPECT_LT(Vec3::Distance(w.blastAt, w.drumsAt), 3) << "the blast is not at the drums";
        EXPECT_GT(w.drumRise, 2) << "the drums were not thrown";
    }
    ASSERT_TRUE(run.resultsShown);
    EXPECT_FALSE(run.win);
}

INSTANTIATE_TEST_SUITE_P(Lines, LapLineCut,
                         ::testing::Values(CutCase{"drums", true}, CutCase{"barrierOnly", false}),
                         [](const auto& i) { return std::string(i.param.name); });

// Driven round from the grid, every lap passes the checker before the line:
// the barrier never fires, the hurdle and the cylinder go, and the race ends
// on its laps with a win.
TEST(StuntPropsRun, LapRaceDrivenRoundIsLeftAloneByTheLineBarrier) {
    const int level = FirstLevel(GAME_MODES::MULTIPLAYER,
                                 [](const content::LevelLayout& l) { return l.laps > 0 && l.hasExplosion; });
    ASSERT_GT(level, 0);
    LineWatch w;
    int laps = 0;
    gameplay::GameplayRunOptions options;
    options.giveUpSeconds = 400;
    options.eachFrame = [&](const gameplay::GameplayScene&, float time) {
        WatchLine(w, time);
        if (LevelsManager::instance) laps = LevelsManager::instance->currentLevelsNumbersOfLaps;
    };
    gameplay::GameplayRunResult run = Play(GAME_MODES::MULTIPLAYER, level, options);

    ASSERT_TRUE(w.barrier);
    EXPECT_FALSE(w.blasted) << "the barrier blew up a proper lap";
    EXPECT_TRUE(w.hurdleOff);
    EXPECT_TRUE(w.cylinderOff);
    ASSERT_GT(laps, 0);
    EXPECT_GT(w.laps, laps);
    ASSERT_TRUE(run.resultsShown);
    EXPECT_TRUE(run.win) << run.reason;
}
