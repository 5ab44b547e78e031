// The AI-car kit and the chase camera: the progress tracker moving its target
// ahead along a circuit, scripted cars keeping their times and brake zone,
// routes without waypoints, and the chase camera's two modes.
#include "tests/platform/physics/physics_fixture.h"
#include "tests/platform/vehicle/car_fixture.h"
#include "tests/support/log_capture.h"

#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_settings.h"
#include "platform/vehicle/waypoints.h"

using namespace engine;
using physics_test::PhysicsTest;

class AiKitTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        VehicleSettings::isResetting = false;
        Floor(600);
    }
    // A square circuit of side 80 around the origin, corners as waypoints.
    WaypointCircuit* Square() {
        GameObject* o = CreateGameObject("Circuit");
        for (Vec3 p : {Vec3(0, 0, 0), Vec3(0, 0, 80), Vec3(80, 0, 80), Vec3(80, 0, 0)})
            o->CreateChild("Waypoint")->transform.SetPosition(p);
        return o->AddComponent<WaypointCircuit>();
    }
    GameObject* Mover(Vec3 at) {
        GameObject* o = CreateGameObject("Mover");
        o->transform.SetPosition(at);
        return o;
    }
};

TEST_F(AiKitTest, CircuitMeasuresItsLoopAndWraps) {
    WaypointCircuit* c = Square();
    Step();
    EXPECT_FLOAT_EQ(c->Length(), 320);
    EXPECT_LT(Vec3::Distance(c->GetRoutePosition(40), {0, 0, 40}), 1e-4f);
    EXPECT_LT(Vec3::Distance(c->GetRoutePosition(320 + 120), {40, 0, 80}), 1e-4f);  // past one lap
    EXPECT_LT(Vec3::Distance(c->GetRoutePoint(120).direction, {1, 0, 0}), 1e-4f);
}

// Every segment of a route with uneven legs and a repeated waypoint: a point
// on a waypoint belongs to the leg starting there, never to the empty leg
// that ends there, and distances wrap both ways, in any order of reading.
TEST_F(AiKitTest, CircuitFindsTheLegOfEveryDistance) {
    GameObject* o = CreateGameObject("Circuit");
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(0, 0, 10), Vec3(30, 0, 10), Vec3(30, 0, 0)})
        o->CreateChild("Waypoint")->transform.SetPosition(p);
    WaypointCircuit* c = o->AddComponent<WaypointCircuit>();
    Step();
    ASSERT_FLOAT_EQ(c->Length(), 80);
    struct Case {
        float distance;
        Vec3 position, direction;
    };
    const Case cases[] = {
        {0, {0, 0, 0}, {0, 0, 1}},      {5, {0, 0, 5}, {0, 0, 1}},       {10, {0, 0, 10}, {1, 0, 0}},
        {25, {15, 0, 10}, {1, 0, 0}},   {40, {30, 0, 10}, {0, 0, -1}},   {50, {30, 0, 0}, {-1, 0, 0}},
        {79, {1, 0, 0}, {-1, 0, 0}},    {-5, {5, 0, 0}, {-1, 0, 0}},     {90, {0, 0, 10}, {1, 0, 0}},
    };
    // Read forwards and backwards: each answer is the same whatever was read before.
    const size_t n = std::size(cases);
    for (size_t j = 0; j < 2 * n; ++j) {
        const Case& k = cases[j < n ? j : 2 * n - 1 - j];
        WaypointCircuit::RoutePoint p = c->GetRoutePoint(k.distance);
        EXPECT_LT(Vec3::Distance(p.position, k.position), 1e-4f) << "at " << k.distance;
        EXPECT_LT(Vec3::Distance(p.direction, k.direction), 1e-4f) << "at " << k.distance;
        EXPECT_LT(Vec3::Distance(c->GetRoutePosition(k.distance), k.position), 1e-4f) << "at " << k.distance;
    }
}

TEST_F(AiKitTest, TrackerKeepsItsTargetAheadAndItsProgressGrowsPastALap) {
    WaypointCircuit* c = Square();
    GameObject* mover = Mover({0, 0, 0});
    auto* tracker = mover->AddComponent<WaypointProgressTracker>();
    tracker->circuit = c;
    Step();
    ASSERT_NE(tracker->target, nullptr);
    // Drive the mover round the square at 20 m/s, a little over one lap.
    float travelled = 0, lastProgress = 0;
    for (int i = 0; i < 900; ++i) {
        travelled += 20 * 0.02f;
        mover->transform.SetPosition(c->GetRoutePosition(travelled));
        Step();
        EXPECT_GE(tracker->progressDistance, lastProgress);
        lastProgress = tracker->progressDistance;
        if (i > 50) {
            // The target leads along the route, a look-ahead in front of the mover.
            float lead = Vec3::Distance(tracker->target->position(), mover->transform.position());
            EXPECT_GT(lead, 2.0f) << i;
            EXPECT_LT(lead, 15.0f) << i;
        }
    }
    EXPECT_GT(tracker->progressDistance, 320);  // progress is not wrapped
    EXPECT_NEAR(tracker->progressDistance, travelled, 10);
    EXPECT_NEAR(tracker->speed, 20, 2);
}

TEST_F(AiKitTest, PointToPointTrackerStepsItsIndexAndWrapsAtTheEnd) {
    WaypointCircuit* c = Square();
    GameObject* mover = Mover({0, 0, 0});
    auto* tracker = mover->AddComponent<WaypointProgressTracker>();
    tracker->circuit = c;
    tracker->smoothAlongRoute = false;
    Step();
    std::vector<int> seen;
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_EQ(tracker->target->position(), c->waypoints[size_t(tracker->progressNum)]->position());
        mover->transform.SetPosition(tracker->target->position());
        Step();
        seen.push_back(tracker->progressNum);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 0, 1}));
}

TEST_F(AiKitTest, RoutesWithoutWaypointsDoNothingAndSayItOnce) {
    test_support::LogCapture log;
    auto* circuit = CreateGameObject("EmptyCircuit")->AddComponent<WaypointCircuit>();
    CreateGameObject("EmptyPath")->AddComponent<WaypointPath>();
    GameObject* mover = Mover({5, 0, 5});
    auto* tracker = mover->AddComponent<WaypointProgressTracker>();
    tracker->circuit = circuit;
    Step(30);
    EXPECT_EQ(circuit->Length(), 0.0f);
    EXPECT_EQ(circuit->GetRoutePosition(10), Vec3::zero());
    EXPECT_EQ(tracker->progressDistance, 0.0f);
    EXPECT_EQ(log.CountContaining("EmptyPath"), 1);
    EXPECT_EQ(log.CountContaining("Mover"), 1);
}

class ScriptedCarTest : public AiKitTest {
protected:
    // Start and end times are game time; these are seconds from now (end 0: no end).
    ScriptedCar* Car(float start, float end) {
        auto car = vehicle_test::BuildCar("Scripted");
        car->transform.SetPosition({0, 0.4f, 0});
        car->GetComponent<VehicleController>()->aiController = true;
        auto* tracker = car->AddComponent<WaypointProgressTracker>();
        tracker->circuit = Square();
        auto* s = car->AddComponent<ScriptedCar>();
        s->startTime = Time::time + start;
        s->endTime = end > 0 ? Time::time + end : 0;
        s->cruiseSpeed = 50;
        Instantiate(std::move(car));
        return s;
    }
};

TEST_F(ScriptedCarTest, WaitsForItsStartTimeThenFollowsTheCircuit) {
    ScriptedCar* s = Car(2, 0);
    Step(90);
    EXPECT_LT(s->carController->speed, 1.0f);  // still held at 1.8 s
    EXPECT_EQ(s->carController->handbrakeInput, 1.0f);
    Step(400);
    EXPECT_GT(s->carController->speed, 25.0f);
    EXPECT_GT(s->tracker->progressDistance, 30.0f);
    Vec3 p = s->transform().position();
    EXPECT_LT(std::fabs(p.x), 12.0f);  // on the first side of the square, or turning into the second
}

TEST_F(ScriptedCarTest, StopsAfterItsEndTime) {
    ScriptedCar* s = Car(0, 4);
    Step(200);
    EXPECT_GT(s->carController->speed, 20.0f);
    Step(250);
    EXPECT_LT(s->carController->speed, 2.0f);
}

TEST_F(ScriptedCarTest, BrakeZoneSlowsItToTheBrakeZoneSpeedAndLapsAreCounted) {
    ScriptedCar* s = Car(0, 0);
    Step(250);
    ASSERT_GT(s->carController->speed, 35.0f);
    EXPECT_FALSE(s->isInBrakeZone);
    s->lapCount += 1;  // a counting gate raises it
    s->EnterBrakeZone();
    Step(250);
    EXPECT_TRUE(s->isInBrakeZone);
    EXPECT_EQ(s->lapCount, 1);
    EXPECT_LT(s->carController->speed, s->brakeZoneSpeed + 5);
}

// ---- chase camera -------------------------------------------------------------------

TEST_F(AiKitTest, ChaseCameraFollowsBehindAndAboveTheCar) {
    auto car = vehicle_test::SpawnCar({0, 0.4f, 0}, Quat::Euler(0, 90, 0));  // facing +x
    auto* cam = CreateGameObject("ChaseCamera")->AddComponent<ChaseCamera>();
    cam->SetPlayerCar(car.root);
    car.controller->gasInput = 1;
    Step(200);
    Vec3 c = cam->transform().position(), p = car.root->transform.position();
    Vec3 behind = car.root->transform.InverseTransformPoint(c);
    EXPECT_LT(behind.z, -3.0f);
    EXPECT_GT(c.y, p.y + 1.0f);
    EXPECT_LT(Vec3::Distance(c, p), cam->tpsDistance + cam->tpsHeight + 2);
    EXPECT_GT(Vec3::Dot(cam->transform().forward(), car.root->transform.forward()), 0.8f);  // looks where the car goes
    cam->RemovePlayerCar();
    Step(50);
    EXPECT_EQ(cam->transform().position(), c);  // stops following
}

TEST_F(AiKitTest, OrbitDragTurnsTheCameraScaledBySensitivity) {
    auto car = vehicle_test::SpawnCar({0, 0.4f, 0});
    auto* cam = CreateGameObject("ChaseCamera")->AddComponent<ChaseCamera>();
    cam->SetPlayerCar(car.root);
    cam->ChangeCamera(ChaseCamera::CameraMode::ORBIT);
    Step();
    float before = cam->orbitX;
    cam->OnDrag({100, 0});
    float once = cam->orbitX - before;
    EXPECT_NEAR(once, 100 * cam->orbitXSpeed, 1e-4f);
    cam->orbitSensitivity = 2;
    cam->OnDrag({100, 0});
    EXPECT_NEAR(cam->orbitX - before - once, 2 * once, 1e-4f);
    Step();
    // The camera sits orbitX degrees round from behind the car, at orbit distance.
    Vec3 rel = cam->transform().position() - car.root->transform.position();
    float around = std::atan2(-rel.x, -rel.z) * Mathf::Rad2Deg;
    EXPECT_NEAR(Mathf::DeltaAngle(car.root->transform.eulerAngles().y, around), cam->orbitX, 1.0f);
    EXPECT_NEAR(rel.Magnitude(), cam->orbitDistance, 0.3f);
}

// The nearest sampled route point is the one a plain walk over the same
// distances finds, to the last bit and the first of equal ones, on a route
// that doubles back past itself, for windows behind, across and past a lap,
// and for cars on the route, beside it, between its legs and far off it.
TEST_F(AiKitTest, NearestSampleIsTheFirstNearestOfThePlainWalk) {
    GameObject* o = CreateGameObject("Circuit");
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(0, 0, 120), Vec3(30, 2, 125), Vec3(12, 4, 60), Vec3(40, 6, 58),
                   Vec3(45, 0, 2), Vec3(300, 0, 3), Vec3(290, 10, -40)})
        o->CreateChild("Waypoint")->transform.SetPosition(p);
    WaypointCircuit* c = o->AddComponent<WaypointCircuit>();
    Step();
    ASSERT_GT(c->Length(), 0);
    auto plain = [&](Vec3 position, float from, float to, float step) {
        WaypointCircuit::Sample best;
        for (float d = from; d <= to; d += step) {
            const float gap = (c->GetRoutePosition(d) - position).SqrMagnitude();
            if (gap < best.sqrGap) best = {d, gap};
        }
        return best;
    };
    struct Window {
        float from, to, step;
    };
    const Window windows[] = {{-25, 60, 1}, {100, 185, 1}, {c->Length() - 30, c->Length() + 55, 1},
                              {0, c->Length(), 2}, {2 * c->Length() + 7, 2 * c->Length() + 92, 1}, {50, 40, 1}};
    int sampled = 0;
    for (const Window& w : windows)
        for (float x = -20; x <= 320; x += 17.5f)
            for (float z = -60; z <= 140; z += 12.25f)
                for (float y : {0.0f, 3.0f, 40.0f}) {
                    const Vec3 p(x, y, z);
                    const WaypointCircuit::Sample fast = c->NearestSample(p, w.from, w.to, w.step);
                    const WaypointCircuit::Sample slow = plain(p, w.from, w.to, w.step);
                    ASSERT_EQ(fast.distance, slow.distance) << "at " << x << "," << y << "," << z << " from " << w.from;
                    ASSERT_EQ(fast.sqrGap, slow.sqrGap) << "at " << x << "," << y << "," << z << " from " << w.from;
                    sampled += slow.sqrGap < 1e30f;
                }
    EXPECT_GT(sampled, 1000);
}

// Equal gaps: the middle of a square is as near to the middle of every side;
// the first side along the window is the answer, wherever the window starts.
TEST_F(AiKitTest, NearestSampleKeepsTheFirstOfEqualGaps) {
    WaypointCircuit* c = Square();
    Step();
    struct Case {
        float from, to, distance;
    };
    const Case cases[] = {{0, 320, 40}, {41, 320, 120}, {100, 419, 120}, {130, 300, 200}, {-100, -30, -40}};
    for (const Case& k : cases) {
        const WaypointCircuit::Sample s = c->NearestSample({40, 0, 40}, k.from, k.to, 1);
        EXPECT_EQ(s.distance, k.distance) << "from " << k.from;
        EXPECT_EQ(s.sqrGap, 1600) << "from " << k.from;
    }
}
