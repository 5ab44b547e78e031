// One physics step of a level-sized world: a player car and three computer
// cars driving on a static world of 500 boxes and a few triangle-mesh ramps.
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/runtime.h"
#include "platform/vehicle/vehicle_controller.h"
#include "tests/platform/vehicle/car_fixture.h"

#include <benchmark/benchmark.h>

using namespace engine;

// Fills a fresh engine with static colliders and four driven cars, lets it run for a moment
// untimed, then times single frames of 0.02 s. BuildWorld receives no engine, so
// BM_PhysicsStepFourCars makes the Engine and its PhysicsWorld first. The seed is fixed before the
// blocks are placed, so repeated runs meet the same layout.
static void BuildWorld() {
    GameObject* floor = CreateGameObject("Floor");
    floor->transform.SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {2000, 1, 2000};
    Random::InitState(3);
    for (int i = 0; i < 500; ++i) {
        GameObject* o = CreateGameObject("Block");
        o->transform.SetPosition({Random::Range(-900.0f, 900.0f), Random::Range(0.0f, 20.0f), Random::Range(-900.0f, 900.0f)});
        o->transform.SetRotation(Quat::Euler(0, Random::Range(0.0f, 360.0f), 0));
        o->AddComponent<BoxCollider>()->size = {Random::Range(1.0f, 12.0f), Random::Range(0.5f, 4.0f), Random::Range(1.0f, 30.0f)};
    }
    for (int r = 0; r < 4; ++r) {
        GameObject* o = CreateGameObject("Ramp");
        o->transform.SetPosition({float(r) * 200 - 300, 0, 300});
        auto* m = o->AddComponent<MeshCollider>();
        for (int i = 0; i <= 20; ++i) {
            float z = float(i) * 2, y = float(i) * float(i) * 0.05f;
            m->vertices.push_back({-6, y, z});
            m->vertices.push_back({6, y, z});
        }
        for (int i = 0; i < 20; ++i) {
            int a = 2 * i;
            // Row i holds vertices 2i (left) and 2i + 1 (right), so the first strip is 0, 2, 1 and
            // 1, 2, 3, both wound the same way. The last one starts at 38 and ends at vertex 41,
            // the last of the 42.
            m->triangles.insert(m->triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
    }
}

static void BM_PhysicsStepFourCars(benchmark::State& state) {
    Engine engine;
    PhysicsWorld* world = engine.AddSystem(std::make_unique<PhysicsWorld>());
    BuildWorld();
    std::vector<VehicleController*> cars;
    for (int i = 0; i < 4; ++i) {
        auto c = vehicle_test::SpawnCar({float(i) * 6 - 9, 0.4f, -950});
        c.controller->gasInput = 0.7f;
        // Car 0 is the player's and steers straight; cars 1 to 3 steer 0.05, 0.10 and 0.15, so
        // their paths spread apart.
        c.controller->aiController = i > 0;
        c.controller->steerInput = 0.05f * float(i);
        cars.push_back(c.controller);
    }
    engine.RunFrames(50, 0.02f);  // settle, shapes built
    for (auto _ : state) {
        engine.Frame(0.02f);  // one physics step (the cars' FixedUpdates, simulate, events)
    }
    state.counters["bodies"] = world->bodyCount();
    state.counters["statics"] = world->staticColliderCount();
    benchmark::DoNotOptimize(cars[0]->speed);
}
BENCHMARK(BM_PhysicsStepFourCars)->Unit(benchmark::kMicrosecond);
