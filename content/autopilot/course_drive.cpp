// The headless course drive: its own small scene with the physics, input and
// UI systems, the track, the vehicle, the driving controls and the autopilot.
#include "content/autopilot/course_drive.h"

#include "content/autopilot/autopilot.h"
#include "content/track/track_builder.h"
#include "core/m_constants.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_settings.h"
#include "vehicle/drive_buttons.h"

#include <cmath>

namespace content {

using namespace engine;

namespace {

// Drives one level from start to end in a scene of its own and reports how it went. DriveCourse
// sets up the engine, builds the track, attaches trigger behaviours to its volumes, spawns the car
// and steps frames until an end condition holds. The gates and the autopilot's callbacks share one
// CourseState: triggers write progress into it during a frame, and the loop reads it after that
// frame. The autopilot takes its next target from the same state, so each passed checkpoint steers
// what it does next.
constexpr float kStep = 1.0f / 50;

// Looks from the root of the collider's object, because the collider hit may sit on a child of the
// car. Vehicles with aiController set do not count as the player.
bool IsPlayer(Collider& other) {
    auto* c = other.gameObject()->root()->GetComponent<VehicleController>();
    return c && !c->aiController;
}

struct CourseState {
    std::vector<CheckpointMarker> checkpoints;
    // Index of the checkpoint due now, and so also the number already passed; equal to
    // checkpoints.size() once all are done.
    size_t next = 0;
    GameObject* resetPoint = nullptr;  // spawn marker, then each passed checkpoint's target
    bool finished = false;
    // Set by the checker gate and used up by the counting gate, so crossing the counting gate
    // twice in a row adds one lap at most.
    bool lapPending = false;
    int laps = 0, stars = 0;
    Autopilot* pilot = nullptr;
};

// One checkpoint volume: passing it in order arms the next one.
struct CourseGate : Behaviour {
    CourseState* state = nullptr;
    size_t index = 0;
    void OnTriggerEnter(Collider& other) override {
        // Gates touched out of order do nothing: with next at 2, only gate 2 reacts. This also
        // covers a car with several colliders, since next has moved on by the time a second one
        // enters.
        if (!IsPlayer(other) || state->next != index) return;
        const CheckpointMarker& m = state->checkpoints[index];
        state->resetPoint = m.target;
        ++state->next;
        if (m.isFinishPoint) state->finished = true;
        if (state->next < state->checkpoints.size())
            if (auto* box = state->checkpoints[state->next].object->GetComponent<BoxCollider>()) box->SetEnabled(true);
        gameObject()->SetActive(false);
    }
};

// One type plays both parts of lap counting: the gate with checker set arms a lap, and the other
// counts it only if armed.
struct LapGate : Behaviour {
    CourseState* state = nullptr;
    bool checker = false;
    void OnTriggerEnter(Collider& other) override {
        if (!IsPlayer(other) || other.gameObject()->tag != "PlayerCollider") return;
        if (checker) state->lapPending = true;
        else if (state->lapPending) {
            state->lapPending = false;
            ++state->laps;
        }
    }
};

struct StarGate : Behaviour {
    CourseState* state = nullptr;
    void OnTriggerEnter(Collider& other) override {
        if (!IsPlayer(other)) return;
        // Only the count is kept, not which star it was; the star then leaves the scene, so
        // driving through its place again adds nothing.
        ++state->stars;
        gameObject()->SetActive(false);
    }
};

struct FallWatch : Behaviour {
    CourseState* state = nullptr;
    void OnTriggerEnter(Collider& other) override {
        // The pilot pointer stays null until DriveCourse has made the autopilot, hence the test.
        if (IsPlayer(other) && state->pilot) state->pilot->OnFellOff();
    }
};

// `at` is the button's centre, because the pivot is at half its size: Gas at x 1180 with a width
// of 120 covers 1120 to 1240.
Button* AddButton(GameObject* hud, const char* name, Vec2 at) {
    GameObject* o = hud->CreateChild(name);
    auto* rt = o->AddComponent<RectTransform>();
    rt->AnchorAt({0, 0});
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = at;
    rt->sizeDelta = {120, 120};
    o->AddComponent<Image>();
    return o->AddComponent<Button>();
}

// The positions assume the 1280 by 720 screen that DriveCourse sets. Buttons in the lower right
// row stand 140 apart and are 120 wide, which leaves 20 between them.
DriveButtons* BuildControls() {
    GameObject* hud = CreateGameObject("DriveButtons");
    hud->AddComponent<RectTransform>();
    hud->AddComponent<Canvas>();
    auto* db = hud->AddComponent<DriveButtons>();
    db->gasButton = AddButton(hud, "Gas", {1180, 100});
    db->brakeButton = AddButton(hud, "Brake", {1040, 100});
    db->leftButton = AddButton(hud, "Left", {100, 100});
    db->rightButton = AddButton(hud, "Right", {250, 100});
    db->handbrakeButton = AddButton(hud, "Handbrake", {900, 100});
    db->NOSButton = AddButton(hud, "NOS", {1180, 250});
    return db;
}

}  // namespace

CourseDriveResult DriveCourse(const LevelLayout& layout, const CourseDriveOptions& options) {
    CourseDriveResult result;
    Engine engine;
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    engine.AddSystem(std::make_unique<InputSystem>())->pollPlatform = false;
    engine.AddSystem(std::make_unique<UISystem>())->SetScreenSize({1280, 720});
    // The generator is shared by the whole process, so it is seeded here to keep a drive's draws
    // independent of earlier drives.
    Random::InitState(int(options.seed));
    // These flags are statics that outlive the Engine, so each drive sets them instead of
    // inheriting what the last one left.
    MConstants::isGameOver = false;
    MConstants::isAutoAssistDisabled = false;
    VehicleSettings::useAccelerometerForSteering = VehicleSettings::useSteeringWheelForSteering = false;
    VehicleSettings::isResetting = false;

    BuiltTrack track;
    Instantiate(BuildTrack(layout, TrackStyle{}, track));
    CourseState state;
    state.checkpoints = track.checkpoints;
    state.resetPoint = track.spawnMarker;
    for (size_t i = 0; i < track.checkpoints.size(); ++i) {
        auto* gate = track.checkpoints[i].object->AddComponent<CourseGate>();
        gate->state = &state;
        // Must be the gate's position in the checkpoint list, since CourseGate compares it with
        // state.next.
        gate->index = i;
    }
    for (GameObject* s : track.stars) s->AddComponent<StarGate>()->state = &state;
    for (GameObject* f : track.failZones) f->AddComponent<FallWatch>()->state = &state;
    if (track.lapChecker) {
        auto* g = track.lapChecker->AddComponent<LapGate>();
        g->state = &state;
        g->checker = true;
        // The counter keeps checker at its default of false, which selects the counting branch.
        track.lapCounter->AddComponent<LapGate>()->state = &state;
    }

    Transform& spawn = track.spawnMarker->transform;
    GameObject* car = Instantiate(VehiclePrefab(options.vehicle, options.stats), spawn.position() + Vec3{0, 1, 0},
                                  spawn.rotation());
    auto* controller = car->GetComponent<VehicleController>();
    auto* body = car->GetComponent<Rigidbody>();
    DriveButtons* controls = BuildControls();

    auto* pilot = CreateGameObject("Autopilot")->AddComponent<Autopilot>();
    state.pilot = pilot;
    pilot->driveButtons = controls;
    pilot->car = controller;
    // A pointer to the track's own list, not a copy, so the track must stay in place while frames
    // run.
    pilot->route = &track.driveLine;
    pilot->closedRoute = track.closedCourse;
    // Returns null once the last checkpoint is passed.
    pilot->nextTarget = [&state]() -> const GameObject* {
        return state.next < state.checkpoints.size() ? state.checkpoints[state.next].target : nullptr;
    };
    // The vehicle reset: back on the reset point, at rest.
    pilot->resetCar = [&state, body, car] {
        Transform& p = state.resetPoint->transform;
        body->SetVelocity({});
        body->SetAngularVelocity({});
        body->SetRotation(p.rotation());
        // The body and the transform get the same pose, one unit above the reset point as at the
        // first spawn, so physics and scene agree at once.
        body->SetPosition(p.position() + Vec3{0, 1, 0});
        car->transform.SetPositionAndRotation(p.position() + Vec3{0, 1, 0}, p.rotation());
    };

    const bool clock = options.mode == GAME_MODES::LEVEL && layout.isTimedMission;
    // Outside LEVEL mode a timed layout runs to giveUpSeconds instead of its own time.
    const float limit = clock ? layout.time : options.giveUpSeconds;
    int steps = 0;
    result.totalCheckpoints = int(track.checkpoints.size());
    result.totalStars = int(track.stars.size());
    while (true) {
        engine.Frame(kStep);
        ++steps;
        // Multiplied from the step count rather than summed, so rounding errors do not pile up:
        // 500 steps give 10 seconds.
        result.time = float(steps) * kStep;
        // Laps and finish are tested before the clock, so a finish in the very step that reaches
        // the limit still counts.
        if (layout.laps > 0 && state.laps > layout.laps) {
            state.finished = true;
            result.reason = "laps driven";
            break;
        }
        if (state.finished) {
            result.reason = "finish reached";
            break;
        }
        if (result.time >= limit) {
            // Running out the clock wins a survival mission and loses any other timed one; giving
            // up leaves withinTime true and finished false.
            if (clock && layout.isSurvivalMission) {
                state.finished = true;
                result.reason = "survived the clock";
            } else if (clock) {
                result.withinTime = false;
                result.reason = "time over";
            } else {
                result.reason = "gave up";
            }
            break;
        }
    }
    result.finished = state.finished;
    result.checkpoints = int(state.next);
    result.laps = state.laps;
    result.stars = state.stars;
    result.resets = pilot->resets;
    return result;
}

}  // namespace content
