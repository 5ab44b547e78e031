// A car driven around a small course by the driving controls alone: an
// autopilot presses the same keys a player would (through the input system,
// which presses the on-screen buttons), through four checkpoint volumes on a
// flat floor inside four walls. The same drive twice gives the
// same final pose (determinism).
#include "tests/platform/physics/physics_fixture.h"
#include "tests/platform/vehicle/car_fixture.h"
#include "tests/vehicle/drive_controls_fixture.h"

#include "core/m_constants.h"
#include "platform/vehicle/vehicle_settings.h"

#include <cstring>
#include <set>

using namespace engine;

namespace {

// Counts the player's car passing through, in course order.
struct Gate : Behaviour {
    int index = 0;
    int* next = nullptr;
    void OnTriggerEnter(Collider& other) override {
        if (other.gameObject()->root()->name == "Car" && *next == index) ++*next;
    }
};

// Presses keys from the car's pose and the next gate: steer towards it, ease
// off when fast or turning hard.
struct Autopilot {
    InputSystem* input;
    Transform* car;
    VehicleController* controller;
    std::vector<Vec3> gates;
    int* next;
    std::set<KeyCode> held;
    void Decide() {
        std::set<KeyCode> want;
        Vec3 target = gates[size_t(*next % int(gates.size()))];
        Vec3 local = car->InverseTransformPoint(target);
        float heading = std::atan2(local.x, local.z) * Mathf::Rad2Deg;
        if (heading > 6) want.insert(KeyCode::D);
        if (heading < -6) want.insert(KeyCode::A);
        float wanted = std::fabs(heading) > 35 ? 25.0f : 55.0f;
        if (controller->speed < wanted) want.insert(KeyCode::W);
        else if (controller->speed > wanted + 15) want.insert(KeyCode::S);
        for (KeyCode k : held)
            if (!want.count(k)) input->InjectKey(k, false);
        for (KeyCode k : want)
            if (!held.count(k)) input->InjectKey(k, true);
        held = want;
    }
};

struct CourseRun {
    int passed = 0;
    Vec3 position;
    Quat rotation;
};

CourseRun DriveCourse(int frames) {
    Engine engine;
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    InputSystem* input = vehicle_test::AddInputAndUI(engine);
    Random::InitState(7);
    MConstants::isGameOver = false;
    VehicleSettings::useAccelerometerForSteering = VehicleSettings::useSteeringWheelForSteering = false;
    VehicleSettings::isResetting = false;
    auto box = [](Vec3 pos, Vec3 size, bool trigger) {
        GameObject* o = CreateGameObject(trigger ? "Gate" : "Wall");
        o->transform.SetPosition(pos);
        auto* c = o->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    };
    box({0, -0.5f, 0}, {300, 1, 300}, false);
    box({0, 1, 70}, {140, 2, 1}, false);
    box({0, 1, -70}, {140, 2, 1}, false);
    box({70, 1, 0}, {1, 2, 140}, false);
    box({-70, 1, 0}, {1, 2, 140}, false);
    std::vector<Vec3> gates{{0, 1, 45}, {45, 1, 45}, {45, 1, -10}, {0, 1, -10}};
    int next = 0;
    for (size_t i = 0; i < gates.size(); ++i) {
        auto* g = box(gates[i], {10, 3, 10}, true)->AddComponent<Gate>();
        g->index = int(i);
        g->next = &next;
    }
    auto car = vehicle_test::SpawnCar({0, 0.4f, 0});
    vehicle_test::BuildDriveButtons();
    Autopilot pilot{input, &car.root->transform, car.controller, gates, &next, {}};
    for (int f = 0; f < frames && next < int(gates.size()); ++f) {
        pilot.Decide();
        engine.Frame(1.0f / 50);
    }
    return {next, car.root->transform.position(), car.root->transform.rotation()};
}

uint64_t PoseHash(const CourseRun& r) {
    float v[7] = {r.position.x, r.position.y, r.position.z, r.rotation.x, r.rotation.y, r.rotation.z, r.rotation.w};
    uint64_t h = 1469598103934665603ull;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(v);
    for (size_t i = 0; i < sizeof v; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

}  // namespace

TEST(CourseTest, AutopilotDrivesTheCourseThroughTheControlsAlone) {
    CourseRun run = DriveCourse(50 * 90);
    EXPECT_EQ(run.passed, 4);
}

TEST(CourseTest, SameInputsGiveTheSameFinalPose) {
    CourseRun a = DriveCourse(50 * 15);
    CourseRun b = DriveCourse(50 * 15);
    EXPECT_GT(a.passed, 0);
    EXPECT_EQ(PoseHash(a), PoseHash(b));
}
