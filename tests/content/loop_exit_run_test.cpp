// Every level with a loop, played in its real gameplay scene from its level
// file with nobody but a player holding GAS: the car is put at rest at the
// start of the run-up to the loop, the up-arrow key is held, and the car must
// come out of the loop on the road, lined up with it and without sliding
// sideways, and reach the next checkpoint without a reset. Through the pass
// the chase camera must stay on the car's side of the loop's road: the line
// from the car to the camera never cuts the loop's track.
#include "content/data/default_data.h"
#include "content/gameplay/gameplay_scene.h"
#include "content/levels/level_catalog.h"
#include "content/track/level_layout.h"
#include "content/track/track_path.h"
#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "platform/input/input_system.h"
#include "platform/io/persistent_data.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/time.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "run/check_point_controller.h"
#include "run/level.h"
#include "run/levels_manager.h"
#include "run/run_state.h"
#include "tests/platform/io/temp_folder.h"
#include "vehicle/player_vehicle_manager.h"
#include "vehicle/stunt_car_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vec3;

struct LoopLevel {
    GAME_MODES mode;
    int number;
    int loopPiece;      // index of the loop in the layout
    int nextCheckpoint; // 1-based number of the first checkpoint after the loop (0: the finish)
    float roadWidth;    // of the way out
    float exitShift;    // metres the way out lies to the right of the way in
    float runUp = 0;    // metres of road the car has to gather speed before the loop
    int vehicle = 1;    // 1-based, as in the progress record
};

std::string Name(const LoopLevel& l) {
    return std::string(content::ModeName(l.mode)) + " " + std::to_string(l.number) + " runUp " +
           std::to_string(int(l.runUp)) + " car " + std::to_string(l.vehicle);
}

// Every ladder level whose layout holds a loop piece (the first loop of
// each), each from two run-ups, in each car.
std::vector<LoopLevel> LoopLevels() {
    std::vector<LoopLevel> out;
    for (GAME_MODES mode : {GAME_MODES::LEVEL, GAME_MODES::STUNTMODE, GAME_MODES::MULTIPLAYER,
                            GAME_MODES::CHALLENGE_MODE, GAME_MODES::MEGARAMP})
        for (const content::LevelLayout& l : content::LoadLadder(mode).levels)
            for (size_t i = 0; i < l.pieces.size(); ++i) {
                if (l.pieces[i].type != content::PieceType::Loop) continue;
                content::TrackPath path = content::LayOutTrack(l);
                const content::PieceSpan& span = path.pieces[i];
                float shift = Vec3::Dot(span.end - span.start, content::HeadingRight(span.startHeading));
                LoopLevel level{mode, l.number, int(i), 0, l.roadWidth, shift};
                if (i + 1 < l.pieces.size() && l.pieces[i + 1].width > 0) level.roadWidth = l.pieces[i + 1].width;
                for (size_t c = 0; c < l.checkpoints.size(); ++c)
                    if (l.checkpoints[c].piece > int(i)) {
                        level.nextCheckpoint = int(c) + 1;
                        break;
                    }
                // A short run-up and most of the straight before the loop:
                // it comes in at about 60 and about 90 km/h. Each of the cars
                // (not the bikes).
                for (float runUp : {40.0f, 64.0f})
                    for (int vehicle = 1; vehicle <= 3; ++vehicle) {
                        level.runUp = runUp;
                        level.vehicle = vehicle;
                        out.push_back(level);
                    }
                break;
            }
    return out;
}

// What a pass through the loop looked like.
struct LoopPass {
    bool controlGiven = false;
    int vehicle = 0;               // 1-based number of the vehicle the run spawned
    bool guided = false;           // the loop's guided run took the car
    bool upsideDown = false;       // over the top
    bool handedBack = false;       // the guided run ended
    float entrySpeed = 0;          // km/h, when the run began
    float headingError = 180;      // degrees between the car and the road, at the hand-back
    float sideSpeed = 99;          // m/s across the road, at the hand-back
    float worstHeading = 0;        // the worst of both from the hand-back to the checkpoint
    float worstSide = 0;
    float worstOffset = 0;         // metres from the centre line of the way out
    bool reachedCheckpoint = false;
    int resets = 0;
    bool fellOff = false;
    int cameraSamples = 0;
    int cameraThroughTrack = 0;    // samples where the car-to-camera line cut the loop's road
    std::string firstCameraFault;
};

class LoopExitRun {
public:
    explicit LoopExitRun(const LoopLevel& level) : level_(level) {}

    LoopPass Drive() {
        LoopPass pass;
        content::DefaultData defaults;
        std::string error;
        if (!content::ReadDefaultData(content::DataFile("default_data.json"), defaults, error)) {
            ADD_FAILURE() << error;
            return pass;
        }
        ResetRunWideState(level_.mode, level_.number);
        {
            engine::Engine engine;
            auto* input = engine.AddSystem(std::make_unique<engine::InputSystem>());
            input->pollPlatform = false;
            engine.AddSystem(std::make_unique<engine::UISystem>())->SetScreenSize({1280, 720});
            engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
            auto store = std::make_unique<engine::GameObject>("PlayerDataController");
            auto* controller = store->AddComponent<PlayerDataController>();
            controller->defaultPlayerDataObject = store->AddChild(content::BuildDefaultDataObject(defaults));
            engine::DontDestroyOnLoad(engine::Instantiate(std::move(store)));
            controller->playerData->CurrentSelectedVehicle = level_.vehicle;
            engine::SceneManager::RegisterScene("UIScene", [](engine::Scene&) {});
            gameplay::GameplayScene scene;
            gameplay::GameplayOptions options;
            options.out = &scene;
            gameplay::RegisterGameplayScenes(options);
            engine::SceneManager::LoadScene(MConstants::Env_1);
            Play(engine, *input, scene, pass);
        }
        ResetRunWideState(GAME_MODES::LEVEL, 1);
        return pass;
    }

private:
    static constexpr float kStep = 1.0f / 50;

    void Play(engine::Engine& engine, engine::InputSystem& input, gameplay::GameplayScene& scene, LoopPass& pass) {
        // Wait for the start: the countdown or briefing hands over control.
        engine::VehicleController* car = nullptr;
        for (int f = 0; f < 50 * 20; ++f) {
            engine.Frame(kStep);
            if (!scene.vehicles || !scene.vehicles->PlayerVehicle) continue;
            car = scene.vehicles->PlayerVehicle->GetComponent<engine::VehicleController>();
            if (car && car->canControl && MConstants::isGameStarted) break;
            car = nullptr;
        }
        if (!car) return;
        pass.controlGiven = true;
        pass.vehicle = scene.vehicles->selectedCarIndex + 1;
        Level* current = scene.levels->CurrentLevel();
        engine::GameObject* loop = current ? Find(*current->gameObject(), LoopObjectName()) : nullptr;
        if (!loop) {
            ADD_FAILURE() << "no " << LoopObjectName() << " in the level";
            return;
        }
        const Vec3 loopStart = loop->transform.position();
        const Vec3 forward = loop->transform.forward();
        const Vec3 right = loop->transform.right();
        const float exitShift = level_.exitShift;

        // At rest at the start of the run-up, facing along the road.
        engine::Transform& t = car->transform();
        auto* body = car->gameObject()->GetComponent<engine::Rigidbody>();
        body->SetVelocity(Vec3::zero());
        body->SetAngularVelocity(Vec3::zero());
        t.SetRotation(loop->transform.rotation());
        t.SetPosition(loopStart - forward * level_.runUp + Vec3{0, 0.6f, 0});
        auto* stunt = car->gameObject()->GetComponent<StuntCarController>();
        const int resetsBefore = scene.vehicles->resetCount;
        const std::string checkpointTarget =
            level_.nextCheckpoint > 0 ? "Target" + std::to_string(level_.nextCheckpoint) : "";
        input.InjectKey(engine::KeyCode::UpArrow, true);
        for (int f = 0; f < 50 * 40; ++f) {
            engine.Frame(kStep);
            if (scene.vehicles->PlayerVehicle != car->gameObject()) break;  // a switch zone
            bool guided = stunt && stunt->StartMoving;
            if (guided && !pass.guided) pass.entrySpeed = car->speed;
            if (guided && t.up().y < -0.5f) pass.upsideDown = true;
            Vec3 flat = Vec3::ProjectOnPlane(t.forward(), Vec3::up());
            float heading = flat.Magnitude() > 0.3f
                                ? std::fabs(Vec3::SignedAngle(forward, flat.Normalized(), Vec3::up()))
                                : 180.0f;
            float side = std::fabs(Vec3::Dot(body->velocity(), right));
            if (pass.guided && !guided && !pass.handedBack) {
                pass.handedBack = true;
                pass.headingError = heading;
                pass.sideSpeed = side;
            }
            pass.guided |= guided;
            if (pass.handedBack) {
                pass.worstHeading = std::max(pass.worstHeading, heading);
                pass.worstSide = std::max(pass.worstSide, side);
                float along = Vec3::Dot(t.position() - loopStart, forward);
                if (along > 0) {
                    float offset = Vec3::Dot(t.position() - loopStart, right) - exitShift;
                    pass.worstOffset = std::max(pass.worstOffset, std::fabs(offset));
                }
            }
            if (t.position().y < loopStart.y - 5) pass.fellOff = true;
            WatchCamera(scene, t, pass);
            engine::GameObject* reset = CheckPointController::instance ? CheckPointController::instance->resetPoint : nullptr;
            if (pass.handedBack && reset && !checkpointTarget.empty() && reset->name == checkpointTarget) {
                pass.reachedCheckpoint = true;
                break;
            }
            if (pass.handedBack && checkpointTarget.empty() && MConstants::isGameOver) {
                pass.reachedCheckpoint = true;
                break;
            }
            if (scene.vehicles->resetCount != resetsBefore || pass.fellOff) break;
        }
        input.InjectKey(engine::KeyCode::UpArrow, false);
        pass.resets = scene.vehicles->resetCount - resetsBefore;
    }

    // The chase camera's lens must be on the car's side of the loop's road:
    // nothing solid of the track (the loop, the roads and rails by it) lies
    // between the car and the camera.
    void WatchCamera(const gameplay::GameplayScene& scene, const engine::Transform& car, LoopPass& pass) {
        if (!scene.chase || !scene.chase->cameraObject || !scene.chase->cameraObject->activeInHierarchy()) return;
        Vec3 from = car.position() + car.up() * 0.8f;
        Vec3 to = scene.chase->cameraObject->transform.position();
        Vec3 along = to - from;
        float length = along.Magnitude();
        if (length < 1e-3f) return;
        ++pass.cameraSamples;
        for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(from, along / length, length)) {
            if (!hit.collider || hit.collider->isTrigger) continue;
            if (hit.collider->gameObject()->root() == car.gameObject()->root()) continue;
            if (++pass.cameraThroughTrack == 1)
                pass.firstCameraFault = hit.collider->gameObject()->name + ", car at y " + std::to_string(car.position().y) + ", up.y " +
                                        std::to_string(car.up().y) + ", camera at y " + std::to_string(to.y);
            break;
        }
    }

    std::string LoopObjectName() const { return "Piece" + std::to_string(level_.loopPiece) + "_loop"; }

    static engine::GameObject* Find(engine::GameObject& root, const std::string& name) {
        if (root.name == name) return &root;
        for (const auto& child : root.children())
            if (engine::GameObject* found = Find(*child, name)) return found;
        return nullptr;
    }

    LoopLevel level_;
};

class LoopExitTest : public ::testing::TestWithParam<LoopLevel> {};

TEST(LoopExitLevels, EveryLoopLevelIsInTheTable) {
    EXPECT_GE(LoopLevels().size(), 2 * 3 * 11u) << "the ladders hold fewer loop levels than they did";
}

TEST_P(LoopExitTest, HoldingGasOnlyLeavesTheLoopOnTheRoadLinedUp) {
    const LoopLevel level = GetParam();
    TempFolder folder;
    engine::SetPersistentDataPath(folder.path());
    LoopPass pass = LoopExitRun(level).Drive();
    engine::SetPersistentDataPath("");
    ASSERT_TRUE(pass.controlGiven) << "the run never handed over control";
    ASSERT_EQ(pass.vehicle, level.vehicle);
    EXPECT_TRUE(pass.guided) << "the loop's guided run never took the car";
    EXPECT_GT(pass.entrySpeed, 55) << "the run-up gave too little speed for the test to mean anything";
    EXPECT_TRUE(pass.upsideDown) << "the car never went over the top";
    ASSERT_TRUE(pass.handedBack) << "the guided run never let the car go";
    EXPECT_LT(pass.headingError, 4) << "handed back off the road's heading";
    EXPECT_LT(pass.sideSpeed, 2.0f) << "handed back sliding across the road";
    EXPECT_LT(pass.worstHeading, 4) << "turned off the road's heading before the checkpoint";
    EXPECT_LT(pass.worstSide, 2.0f) << "slid across the road before the checkpoint";
    EXPECT_LT(pass.worstOffset, level.roadWidth * 0.5f - 1) << "left the road's width";
    EXPECT_FALSE(pass.fellOff);
    EXPECT_EQ(pass.resets, 0);
    EXPECT_TRUE(pass.reachedCheckpoint) << "never reached the checkpoint after the loop";
    EXPECT_GT(pass.cameraSamples, 100);
    EXPECT_EQ(pass.cameraThroughTrack, 0) << "the chase camera looked through the loop's road: "
                                          << pass.firstCameraFault;
}

INSTANTIATE_TEST_SUITE_P(LoopLevels, LoopExitTest, ::testing::ValuesIn(LoopLevels()),
                         [](const ::testing::TestParamInfo<LoopLevel>& info) {
                             std::string n = Name(info.param);
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

}  // namespace
